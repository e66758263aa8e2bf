// The three settings schemas in written order, with every key's type and
// compiled-in default. Each list is expanded with the caller's COMMENT(text)
// and VAR(type, key, default) macros: once to declare the variables, once to
// build the schemas and once to restore the defaults.
// Types: Bool (bool), Int (int32_t), String (std::u16string), Path (a folder
// path held as std::u16string), Dword (uint32_t).
#pragma once

#include "resources/command_registry.h"

#define KARVO_CONFIG_SETTINGS(COMMENT, VAR)    \
    COMMENT(u"common")                         \
    VAR(Bool, fullscreen, false)               \
    VAR(Bool, first_launch, true)              \
    VAR(Bool, fastnav, false)                  \
    VAR(Bool, secondbar, false)                \
    VAR(String, color_scheme, u"blue")         \
    COMMENT(u"splitter")                       \
    VAR(Int, splitter_thickness, -1)           \
    VAR(Int, splitter_x, -1)                   \
    VAR(Int, splitter_y, -1)                   \
    COMMENT(u"font")                           \
    VAR(String, font_name, u"tahoma")          \
    VAR(Int, font_height, -1)                  \
    VAR(Int, font_height_density, -1)          \
    VAR(Bool, font_bold, false)                \
    VAR(Bool, font_clear_type, true)           \
    COMMENT(u"pane stuff")                     \
    VAR(Bool, pane_1c_file_icon, false)        \
    VAR(Bool, pane_1c_separate_ext, false)     \
    VAR(Bool, pane_3c_file_icon, false)        \
    VAR(Bool, pane_3c_separate_ext, true)      \
    VAR(Bool, pane_2c_file_icon, false)        \
    VAR(Bool, pane_2c_separate_ext, true)      \
    VAR(Bool, pane_full_file_icon, true)       \
    VAR(Bool, pane_full_separate_ext, false)   \
    VAR(Int, pane_slider_size_x, -1)           \
    VAR(Int, pane_1_type, 0)                   \
    VAR(Int, pane_2_type, 0)                   \
    VAR(Bool, pane_1_maximized, false)         \
    VAR(Bool, pane_2_maximized, false)         \
    VAR(Int, pane_force_layout, -1)            \
    VAR(Bool, pane_cursor_bar, true)           \
    VAR(Bool, pane_fileinfo_icon, true)        \
    COMMENT(u"file pane-specific stuff")       \
    VAR(Bool, file_pane_show_hidden, true)     \
    VAR(Bool, file_pane_show_system, true)     \
    COMMENT(u"first pane")                     \
    VAR(Path, file_pane_1_path, u"")           \
    VAR(Int, file_pane_1_view, 1)              \
    VAR(Int, file_pane_1_sort, 2)              \
    VAR(Bool, file_pane_1_sort_reverse, false) \
    COMMENT(u"second pane")                    \
    VAR(Path, file_pane_2_path, u"")           \
    VAR(Int, file_pane_2_view, 1)              \
    VAR(Int, file_pane_2_sort, 2)              \
    VAR(Bool, file_pane_2_sort_reverse, false) \
    COMMENT(u"file find data")                 \
    VAR(Bool, find_text_check, false)          \
    VAR(Bool, find_case_check, false)          \
    VAR(Bool, find_whole_check, false)         \
    VAR(Bool, find_folders, false)             \
    VAR(Bool, find_recursive, true)            \
    VAR(Int, find_area, 0)                     \
    COMMENT(u"confirmations")                  \
    VAR(Bool, conf_copy_over, true)            \
    VAR(Bool, conf_move_over, true)            \
    VAR(Bool, conf_exit, true)                 \
    COMMENT(u"filters")                        \
    VAR(Bool, filter_include_folders, false)

// The ranges of the number settings. A value read outside its range is
// clamped to the nearer end, so that the screen stays usable and the layout
// arithmetic defined, and the next save writes the clamped value. "-1 or"
// keeps -1, which means not set (computed from the screen at start-up).
//
//   key                        range          why
//   splitter_thickness         -1 or 3..20    the Options dialog's range
//   splitter_x, splitter_y     -1 or 0..640   the largest screen side; the
//                                             layout limits them further
//   font_height                -1 or 0..50    the Options dialog's range; 0
//                                             means the default, as -1 does
//   font_height_density        -1 or 1..2     the screen density font_height
//                                             was chosen at (2: high resolution)
//   pane_slider_size_x         -1 or 5..50    the Options dialog's range
//   pane_1_type, pane_2_type   0..0           the file pane is the only kind
//   pane_force_layout          -1..1          automatic, stacked, side by side
//   file_pane_1/2_view         0..4           the five views
//   file_pane_1/2_sort         0..6           the seven sort keys
//   find_area                  0..2           the three search areas
//   every key of buttons.ini   0..255         a virtual-key code, 0 for none
//   every key of colors.ini    0..0xFFFFFF    a colour reference 0x00BBGGRR
//
// RANGE(key, lowest, highest, -1 also allowed)
#define KARVO_CONFIG_RANGES(RANGE)         \
    RANGE(splitter_thickness, 3, 20, true) \
    RANGE(splitter_x, 0, 640, true)        \
    RANGE(splitter_y, 0, 640, true)        \
    RANGE(font_height, 0, 50, true)        \
    RANGE(font_height_density, 1, 2, true) \
    RANGE(pane_slider_size_x, 5, 50, true) \
    RANGE(pane_1_type, 0, 0, false)        \
    RANGE(pane_2_type, 0, 0, false)        \
    RANGE(pane_force_layout, -1, 1, false) \
    RANGE(file_pane_1_view, 0, 4, false)   \
    RANGE(file_pane_1_sort, 0, 6, false)   \
    RANGE(file_pane_2_view, 0, 4, false)   \
    RANGE(file_pane_2_sort, 0, 6, false)   \
    RANGE(find_area, 0, 2, false)
#define KARVO_BUTTON_CODE_HIGHEST 255
#define KARVO_COLOR_HIGHEST 0xFFFFFFu

// The keys of "buttons.ini" are the hardware-button settings of the command
// registry, in its order (VarAt); each value is the virtual-key code of the
// assigned button, 0 for none.
#define KARVO_BUTTON_SETTING_ROW(name, id, place, slot, kind, text, handler, key, buttonName, rank) key
#define KARVO_BUTTON_NO_SETTING()
#define KARVO_BUTTON_SETTINGS(COMMENT, VAR) \
    COMMENT(u"buttons")                     \
    KARVO_COMMANDS(KARVO_BUTTON_SETTING_ROW, VAR, KARVO_BUTTON_NO_SETTING)

// Colour references 0x00BBGGRR of the colour scheme.
#define KARVO_COLOR_SETTINGS(COMMENT, VAR)        \
    COMMENT(u"splitter")                          \
    VAR(Dword, splitter_border, 0x707000)         \
    VAR(Dword, splitter_fill, 0xB0B000)           \
    VAR(Dword, splitter_pressed, 0xFFFF)          \
    COMMENT(u"pane")                              \
    VAR(Dword, pane_separators, 0xFFFF00)         \
    VAR(Dword, pane_back, 0x800000)               \
    VAR(Dword, pane_overflow, 0xFF)               \
    VAR(Dword, pane_cursor_rect, 0xF0F0F0)        \
    VAR(Dword, pane_cursor_bar, 0x808000)         \
    VAR(Dword, pane_full_separator, 0x885555)     \
    VAR(Dword, pane_header_active, 0x808000)      \
    VAR(Dword, pane_header_inactive, 0x757575)    \
    VAR(Dword, pane_button_transparent, 0xFF00FF) \
    COMMENT(u"drive menu")                        \
    VAR(Dword, drive_menu_current, 0x2727D2)      \
    COMMENT(u"font\u044B for panes")              \
    VAR(Dword, pane_font, 0xFFFF00)               \
    VAR(Dword, pane_font_selected, 0x0)           \
    VAR(Dword, pane_font_marked, 0xFFFF)          \
    VAR(Dword, pane_font_marked_summary, 0xFFFF)
