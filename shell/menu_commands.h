// The menu bar with its tool bar, the selection and miscellaneous drop-down
// menus, and the command dispatcher behind WM_COMMAND. Only what the start-up
// needs is here: the menu bar and the two (still empty) menus exist, and the
// dispatcher knows no command yet; the tool bar buttons and the commands
// arrive with the command set.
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
}  // namespace command_id

// Creates the menu bar and both popup menus; false when any of them fails.
bool CreateMenuBarAndMenus(HWND mainWindow);
void DestroyPopupMenus();
// WM_COMMAND from the menu bar, the tool bar and the drop-down menus.
void DispatchCommand(int commandId);
// The tool bar's drop-down arrow of FastSel.
void ShowSelectionMenu();
// Brings the tool bar's enabled states up to date.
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
