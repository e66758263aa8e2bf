// The menu bar with its nine tool bar buttons, the selection and
// miscellaneous drop-down menus, the command dispatcher behind WM_COMMAND,
// the shell's own small actions and the tool bar's enabled states.
#pragma once

#include <platform/types.h>

// The tool bar's command ids.
namespace command_id {
constexpr int kToggleFastSel = 1002;
constexpr int kCopyMove = 1004;
constexpr int kDelete = 1005;
constexpr int kCreateFolder = 1007;
constexpr int kFind = 1008;
constexpr int kOptions = 1010;
constexpr int kToggleFastNav = 1067;
constexpr int kRename = 1072;
constexpr int kMiscellaneous = 1073;

// The selection menu.
constexpr int kSelectAll = 110;
constexpr int kClearSelection = 111;
constexpr int kInvertSelection = 112;
constexpr int kSelectFilter = 113;
constexpr int kClearFilter = 114;

// The miscellaneous menu.
constexpr int kExit = 264;
constexpr int kFullscreen = 266;
}  // namespace command_id

// Creates the menu bar with its tool bar and both popup menus; false when
// the menu bar or either menu cannot be made.
bool CreateMenuBarAndMenus(HWND mainWindow);
void DestroyPopupMenus();
// WM_COMMAND from the menu bar, the tool bar, the drop-down menus and the
// panes' menus.
void DispatchCommand(int commandId);
// A tool bar drop-down arrow: the selection menu, for FastSel's arrow only.
void ShowSelectionMenu(int buttonId);
// The miscellaneous menu; Exit and Fullscreen are carried out.
void ShowMiscellaneousMenu();
// Enables FastSel, Copy/Move, Rename and Delete when the active pane has
// something to act on (Rename: with at most one entry marked).
void UpdateToolBar();

// The shell's own actions, shared by the tool bar, the menus and the
// hardware buttons.
// Inverts FastSel mode; the FastSel button shows it checked while it is on.
void ToggleFastSel();
// Inverts `fastnav`; the FastNav button shows it checked while it is on.
void ToggleFastNav();
// Asks "Exit?" first when `conf_exit` is set; on Yes (or without the
// question) posts the quit message with exit code 0.
void ExitProgram();
