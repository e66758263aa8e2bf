// Every command of the program, once: its WM_COMMAND id, where it appears
// (the tool bar, the drop-down menus, the pane's menus), the text it shows
// there, whether the shell or the active pane carries it out, and the
// hardware-button setting that starts it. The tool bar, the menus, the
// button table of "buttons.ini", the Buttons page and the key dispatcher are
// all built from this list; the shell pairs each of its rows with a handler.
//
// Adding a command: one row here, and for a shell command its handler in
// shell/menu_commands.cpp (the build fails until both are there).
#pragma once

#include <platform/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Where a command's item is shown. The entry menus are the context menus
// of an entry: `EntryMenu` items are in both, the other two in one each.
enum class CommandPlace : uint8_t {
    Nowhere,  // a hardware-button action only
    ToolBar,
    SelectionMenu,
    MiscellaneousMenu,
    PaneMenu,
    SortMenu,
    ViewMenu,
    EntryMenu,
    UnmarkedEntryMenu,
    MarkedEntryMenu,
};

// How the item looks: a tool bar button's style, a menu item's kind.
enum class CommandKind : uint8_t { Plain, Check, CheckDropDown, Radio, Separator };

// Who carries the command out: the shell's handler table, the active
// pane itself, or nobody (a separator that carries a number).
enum class CommandHandler : uint8_t { Shell, Pane, None };

// ROW(name, id, place, slot, kind, text, handler, key, button name, key rank)
//   id       the WM_COMMAND id; 0 for an action that only a button starts
//   slot     the item's position in its place, from 0
//   text     the tool tip of a tool bar button, or the menu item's text
//   key      KEY(Int, setting, default): the "buttons.ini" setting holding
//            the button's key code; NOKEY() for a command without a button
//   button name  what the Buttons page shows
//   key rank the order in which the shell compares a key with its buttons,
//            from 1; the pane compares its own buttons first, in its order
// The rows with a KEY are in the order of "buttons.ini", of the Buttons
// page and of hot-key registration.
#define KARVO_COMMANDS(ROW, KEY, NOKEY)                                                                                \
    ROW(Exit, 264, MiscellaneousMenu, 2, Plain, u"Exit", Shell, KEY(Int, exit, 0), u"Exit", 5)                         \
    ROW(MoveUp, 0, Nowhere, 0, Plain, u"", Pane, KEY(Int, move_up, 38), u"Move up", 0)                                 \
    ROW(MoveDown, 0, Nowhere, 0, Plain, u"", Pane, KEY(Int, move_down, 40), u"Move down", 0)                           \
    ROW(MoveLeft, 0, Nowhere, 0, Plain, u"", Pane, KEY(Int, move_left, 37), u"Move left", 0)                           \
    ROW(MoveRight, 0, Nowhere, 0, Plain, u"", Pane, KEY(Int, move_right, 39), u"Move right", 0)                        \
    ROW(StepFolderUp, 0, Nowhere, 0, Plain, u"", Pane, KEY(Int, move_prev_dir, 0), u"Step one folder up", 0)           \
    ROW(ExecuteFile, 0, Nowhere, 0, Plain, u"", Pane, KEY(Int, execute, 13), u"Execute file", 0)                       \
    ROW(SwitchPanes, 0, Nowhere, 0, Plain, u"", Shell, KEY(Int, switch_panels, 0), u"Switch panes", 2)                 \
    ROW(MaximizePane, 0, Nowhere, 0, Plain, u"", Shell, KEY(Int, maximize_panel, 0), u"Maximize/restore pane", 3)      \
    ROW(RefreshPanes, 0, Nowhere, 0, Plain, u"", Shell, KEY(Int, refresh_panels, 0), u"Refresh panes", 4)              \
    ROW(DriveList, 0, Nowhere, 0, Plain, u"", Pane, KEY(Int, drive_list, 0), u"Drive list", 0)                         \
    ROW(FileMenu, 0, Nowhere, 0, Plain, u"", Pane, KEY(Int, file_menu, 0), u"File menu", 0)                            \
    ROW(Fullscreen, 266, MiscellaneousMenu, 0, Plain, u"Fullscreen", Shell, KEY(Int, toggle_fullscreen, 0),            \
        u"Toggle fullscreen", 1)                                                                                       \
    ROW(ToggleFastSel, 1002, ToolBar, 1, CheckDropDown, u"Toggle FastSel", Shell, KEY(Int, toggle_select, 0),          \
        u"Toggle FastSel mode", 6)                                                                                     \
    ROW(ToggleFastNav, 1067, ToolBar, 0, Check, u"Toggle FastNav", Shell, KEY(Int, toggle_fastnav, 0),                 \
        u"Toggle FastNav mode", 7)                                                                                     \
    ROW(CopyMove, 1004, ToolBar, 2, Plain, u"Copy/Move file(s)", Shell, KEY(Int, operation_copymove, 0),               \
        u"Copy/Move files", 8)                                                                                         \
    ROW(Rename, 1072, ToolBar, 3, Plain, u"Rename file", Shell, KEY(Int, operation_rename, 0), u"Rename file", 9)      \
    ROW(Delete, 1005, ToolBar, 4, Plain, u"Delete file(s)", Shell, KEY(Int, operation_delete, 0), u"Delete files", 10) \
    ROW(CreateFolder, 1007, ToolBar, 5, Plain, u"Create folder", Shell, KEY(Int, operation_mkdir, 0),                  \
        u"Create Folder", 11)                                                                                          \
    ROW(Find, 1008, ToolBar, 6, Plain, u"Find file(s)", Shell, KEY(Int, operation_search, 0), u"Find files", 12)       \
    ROW(SelectAll, 110, SelectionMenu, 4, Plain, u"Select all", Shell, KEY(Int, filter_select_all, 0), u"Select all",  \
        13)                                                                                                            \
    ROW(ClearSelection, 111, SelectionMenu, 3, Plain, u"Clear selection", Shell, KEY(Int, filter_select_none, 0),      \
        u"Clear selection", 14)                                                                                        \
    ROW(InvertSelection, 112, SelectionMenu, 2, Plain, u"Invert selection", Shell, KEY(Int, filter_invert, 0),         \
        u"Invert selection", 15)                                                                                       \
    ROW(SelectFilter, 113, SelectionMenu, 1, Plain, u"Select filter", Shell, KEY(Int, filter_select_filter, 0),        \
        u"Select filter", 16)                                                                                          \
    ROW(ClearFilter, 114, SelectionMenu, 0, Plain, u"Clear filter", Shell, KEY(Int, filter_clear_filter, 0),           \
        u"Clear filter", 17)                                                                                           \
    ROW(ToggleMark, 0, Nowhere, 0, Plain, u"", Pane, KEY(Int, filter_toggle, 0), u"Select file", 0)                    \
    ROW(ToggleMarkAndMove, 0, Nowhere, 0, Plain, u"", Pane, KEY(Int, filter_toggle_and_move, 0),                       \
        u"Select file / move to next", 0)                                                                              \
    ROW(Options, 1010, ToolBar, 7, Plain, u"Options", Shell, NOKEY(), u"", 0)                                          \
    ROW(Miscellaneous, 1073, ToolBar, 8, Plain, u"Miscellaneous", Shell, NOKEY(), u"", 0)                              \
    ROW(MiscellaneousSeparator, 0, MiscellaneousMenu, 1, Separator, u"", None, NOKEY(), u"", 0)                        \
    ROW(SortUnsorted, 101, SortMenu, 0, Radio, u"Unsorted", Pane, NOKEY(), u"", 0)                                     \
    ROW(SortName, 102, SortMenu, 1, Radio, u"Name", Pane, NOKEY(), u"", 0)                                             \
    ROW(SortExtension, 103, SortMenu, 2, Radio, u"Extension", Pane, NOKEY(), u"", 0)                                   \
    ROW(SortSize, 104, SortMenu, 3, Radio, u"Size", Pane, NOKEY(), u"", 0)                                             \
    ROW(SortTime, 105, SortMenu, 4, Radio, u"Time", Pane, NOKEY(), u"", 0)                                             \
    ROW(SortSeparator, 107, SortMenu, 5, Separator, u"", None, NOKEY(), u"", 0)                                        \
    ROW(Reverse, 106, SortMenu, 6, Plain, u"Reverse", Pane, NOKEY(), u"", 0)                                           \
    ROW(ViewOneColumn, 247, ViewMenu, 0, Radio, u"One-column", Pane, NOKEY(), u"", 0)                                  \
    ROW(ViewTwoColumn, 248, ViewMenu, 1, Radio, u"Two-column", Pane, NOKEY(), u"", 0)                                  \
    ROW(ViewThreeColumn, 249, ViewMenu, 2, Radio, u"Three-column", Pane, NOKEY(), u"", 0)                              \
    ROW(ViewDetailed, 250, ViewMenu, 3, Radio, u"Detailed", Pane, NOKEY(), u"", 0)                                     \
    ROW(ViewDetailedTime, 251, ViewMenu, 4, Radio, u"Detailed with time", Pane, NOKEY(), u"", 0)                       \
    ROW(AddBookmark, 252, PaneMenu, 0, Plain, u"Add bookmark...", Shell, NOKEY(), u"", 0)                              \
    ROW(PaneMenuSeparator, 0, PaneMenu, 1, Separator, u"", None, NOKEY(), u"", 0)                                      \
    ROW(Properties, 256, EntryMenu, 0, Plain, u"Properties", Shell, NOKEY(), u"", 0)                                   \
    ROW(EntrySeparator, 254, EntryMenu, 1, Separator, u"", None, NOKEY(), u"", 0)                                      \
    ROW(EntryCopyMove, 257, EntryMenu, 2, Plain, u"Copy/Move", Shell, NOKEY(), u"", 0)                                 \
    ROW(EntryRename, 258, EntryMenu, 3, Plain, u"Rename", Shell, NOKEY(), u"", 0)                                      \
    ROW(EntryDelete, 259, EntryMenu, 4, Plain, u"Delete", Shell, NOKEY(), u"", 0)                                      \
    ROW(Mark, 260, UnmarkedEntryMenu, 5, Plain, u"Mark", Pane, NOKEY(), u"", 0)                                        \
    ROW(Clear, 261, MarkedEntryMenu, 5, Plain, u"Clear", Pane, NOKEY(), u"", 0)                                        \
    ROW(ClearAll, 262, MarkedEntryMenu, 6, Plain, u"Clear all", Pane, NOKEY(), u"", 0)

#define KARVO_COMMAND_ENUMERATOR(name, ...) name,
enum class Command : uint8_t { KARVO_COMMANDS(KARVO_COMMAND_ENUMERATOR, , ) Count };
#undef KARVO_COMMAND_ENUMERATOR

inline constexpr size_t kCommandCount = static_cast<size_t>(Command::Count);

// The WM_COMMAND ids by name (0 for a button-only action).
namespace command_id {
#define KARVO_COMMAND_ID(name, id, ...) inline constexpr int k##name = id;
KARVO_COMMANDS(KARVO_COMMAND_ID, , )
#undef KARVO_COMMAND_ID
// The sort and view items are consecutive: mode or view = id - first.
inline constexpr int kSortFirst = kSortUnsorted;
inline constexpr int kSortLast = kSortTime;
inline constexpr int kViewFirst = kViewOneColumn;
inline constexpr int kViewLast = kViewDetailedTime;
}  // namespace command_id

struct CommandRow {
    Command command;
    int id;
    CommandPlace place;
    int slot;
    CommandKind kind;
    std::u16string_view text;
    CommandHandler handler;
    std::u16string_view buttonKey;  // empty: no hardware button
    int32_t buttonDefault;
    std::u16string_view buttonName;
    int keyRank;
};

#define KARVO_COMMAND_KEY_FIELDS(type, key, value) u## #key, value
#define KARVO_COMMAND_NO_KEY_FIELDS() std::u16string_view{}, 0
#define KARVO_COMMAND_ROW(name, id, place, slot, kind, text, handler, key, buttonName, rank)     \
    CommandRow{Command::name,           id,  CommandPlace::place, slot, CommandKind::kind, text, \
               CommandHandler::handler, key, buttonName,          rank},
inline constexpr CommandRow kCommandRows[] = {
    KARVO_COMMANDS(KARVO_COMMAND_ROW, KARVO_COMMAND_KEY_FIELDS, KARVO_COMMAND_NO_KEY_FIELDS)};
#undef KARVO_COMMAND_ROW
#undef KARVO_COMMAND_NO_KEY_FIELDS
#undef KARVO_COMMAND_KEY_FIELDS

constexpr const CommandRow& CommandRowOf(Command command) { return kCommandRows[static_cast<size_t>(command)]; }
constexpr int CommandIdOf(Command command) { return CommandRowOf(command).id; }
constexpr size_t ButtonCommandRowCount() {
    size_t n = 0;
    for (const CommandRow& row : kCommandRows) n += row.buttonKey.empty() ? 0 : 1;
    return n;
}

// The row of a WM_COMMAND id; none for 0 or an id that no row carries.
const CommandRow* FindCommandRow(int id);
// The rows shown at `place`, in their slot order.
std::vector<const CommandRow*> CommandRowsAt(CommandPlace place);
// The rows with a hardware button, in the order of "buttons.ini".
std::vector<const CommandRow*> ButtonCommandRows();
// The shell's button rows in the order in which a key is compared with them.
std::vector<const CommandRow*> ShellKeyOrder();

// Appends the items of `place` to `menu` in slot order: a separator, or a
// string item (a radio item for the sort and view modes).
void AppendCommandItems(HMENU menu, CommandPlace place);
