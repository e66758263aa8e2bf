// The menu bar with its tool bar, the selection and miscellaneous drop-down
// menus, and the command dispatcher behind WM_COMMAND. Only what the start-up
// needs is here: the menu bar and the two (still empty) menus exist, and the
// dispatcher knows no command yet; the tool bar buttons and the commands
// arrive with the command set.
#pragma once

#include <platform/types.h>

// Creates the menu bar and both popup menus; false when any of them fails.
bool CreateMenuBarAndMenus(HWND mainWindow);
void DestroyPopupMenus();
// WM_COMMAND from the menu bar, the tool bar and the drop-down menus.
void DispatchCommand(int commandId);
// The tool bar's drop-down arrow of FastSel.
void ShowSelectionMenu();
// Brings the tool bar's enabled states up to date.
void UpdateToolBar();
