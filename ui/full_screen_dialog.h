// Full-screen dialogs the handheld's way: a menu bar of their own, sized to
// the screen by the shell, the task bar shown while the program is in
// full-screen mode, and a resize to the visible desktop whenever the input
// panel comes or goes.
#pragma once

#include <platform/types.h>

// Creates the dialog's menu bar from `menuBarId` with `menuBarFlags`, then
// initialises the dialog with the shell (`dialogFlags`, less SHIDIF_EMPTYMENU
// once the dialog has a menu bar of its own); in full-screen mode
// the task bar is shown again (the main window hides it when it is next
// activated). False when the menu bar or the shell set-up fails.
bool SetUpFullScreenDialog(HWND dialog, int menuBarId, DWORD menuBarFlags, DWORD dialogFlags);
// For a dialog that must not be closed from the title bar: hides the
// shell's Done button.
void HideDoneButton(HWND dialog);
// Shows the task bar while `fullscreen` is on (dialogs and sheets need it).
void ShowTaskBarForDialog();

// On WM_SETTINGCHANGE with SPI_SETSIPINFO: moves the dialog to the main
// window rectangle for dialogs and drops its vertical scroll bar style.
// True when the dialog was resized; it then places its controls and column
// widths again.
bool FitDialogToInputPanel(HWND dialog, UINT message, WPARAM wParam);
