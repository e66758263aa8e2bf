/*
 * Holds the fixed table of button actions and gives out a read-only view of it. A row ties a
 * displayed name and a settings key to the variable that stores the key code, and says who carries
 * the action out. The table stores the variable's address, not its value, so a reader sees the
 * current code through the pointer.
 */
#include "settings/button_table.h"

#include "settings/settings_vars.h"

#include <array>

namespace {

using enum ButtonHandler;

// The array's size is fixed by kButtonActionCount, so the two must change together: a surplus row
// does not compile, but a missing one would leave a last row with empty texts and a null code
// pointer. In each row the key equals the variable's name.
const std::array<ButtonAction, kButtonActionCount> kActions{{
    {u"Exit", u"exit", &buttons::exit, Shell},
    {u"Move up", u"move_up", &buttons::move_up, Pane},
    {u"Move down", u"move_down", &buttons::move_down, Pane},
    {u"Move left", u"move_left", &buttons::move_left, Pane},
    {u"Move right", u"move_right", &buttons::move_right, Pane},
    {u"Step one folder up", u"move_prev_dir", &buttons::move_prev_dir, Pane},
    {u"Execute file", u"execute", &buttons::execute, Pane},
    {u"Switch panes", u"switch_panels", &buttons::switch_panels, Shell},
    {u"Maximize/restore pane", u"maximize_panel", &buttons::maximize_panel, Shell},
    {u"Refresh panes", u"refresh_panels", &buttons::refresh_panels, Shell},
    {u"Drive list", u"drive_list", &buttons::drive_list, Pane},
    {u"File menu", u"file_menu", &buttons::file_menu, Pane},
    {u"Toggle fullscreen", u"toggle_fullscreen", &buttons::toggle_fullscreen, Shell},
    {u"Toggle FastSel mode", u"toggle_select", &buttons::toggle_select, Shell},
    {u"Toggle FastNav mode", u"toggle_fastnav", &buttons::toggle_fastnav, Shell},
    {u"Copy/Move files", u"operation_copymove", &buttons::operation_copymove, Shell},
    {u"Rename file", u"operation_rename", &buttons::operation_rename, Shell},
    {u"Delete files", u"operation_delete", &buttons::operation_delete, Shell},
    {u"Create Folder", u"operation_mkdir", &buttons::operation_mkdir, Shell},
    {u"Find files", u"operation_search", &buttons::operation_search, Shell},
    {u"Select all", u"filter_select_all", &buttons::filter_select_all, Shell},
    {u"Clear selection", u"filter_select_none", &buttons::filter_select_none, Shell},
    {u"Invert selection", u"filter_invert", &buttons::filter_invert, Shell},
    {u"Select filter", u"filter_select_filter", &buttons::filter_select_filter, Shell},
    {u"Clear filter", u"filter_clear_filter", &buttons::filter_clear_filter, Shell},
    {u"Select file", u"filter_toggle", &buttons::filter_toggle, Pane},
    {u"Select file / move to next", u"filter_toggle_and_move", &buttons::filter_toggle_and_move, Pane},
}};

}  // namespace

// The view stays valid for the whole program. The rows are const, but the variables behind their
// code pointers can be written.
std::span<const ButtonAction> ButtonActions() { return kActions; }
