/*
 * Wraps the shell calls that a full-screen dialog needs at set-up and when the input panel
 * changes. Set-up makes the menu bar first because its outcome decides the flags for SHInitDialog.
 * Later resizes take their rectangle from the dialog host.
 */
#include "ui/full_screen_dialog.h"

#include "settings/settings_vars.h"
#include "ui/dialog_host.h"

#include <platform/api.h>

bool SetUpFullScreenDialog(HWND dialog, int menuBarId, DWORD menuBarFlags, DWORD dialogFlags) {
    SHMENUBARINFO mb{};
    mb.cbSize = sizeof mb;
    mb.hwndParent = dialog;
    mb.dwFlags = menuBarFlags;
    mb.nToolBarId = static_cast<UINT>(menuBarId);
    // A failure is only remembered here, so the shell initialisation and the task bar step still
    // run.
    const bool barMade = SHCreateMenuBar(&mb) != FALSE;

    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dialog;
    // The shell's empty menu bar would cover the dialog's own one.
    init.dwFlags = barMade ? dialogFlags & ~static_cast<DWORD>(SHIDIF_EMPTYMENU) : dialogFlags;
    const bool initialised = SHInitDialog(&init) != FALSE;

    ShowTaskBarForDialog();
    return barMade && initialised;
}

void HideDoneButton(HWND dialog) {
    SHDoneButton(dialog, SHDB_HIDE);
    SetWindowLongW(dialog, GWL_STYLE, GetWindowLongW(dialog, GWL_STYLE) | static_cast<LONG>(WS_NONAVDONEBUTTON));
    InvalidateRect(dialog, nullptr, TRUE);
    UpdateWindow(dialog);
}

void ShowTaskBarForDialog() {
    if (config::fullscreen) SHFullScreen(DialogMainWindow(), SHFS_SHOWTASKBAR);
}

bool FitDialogToInputPanel(HWND dialog, UINT message, WPARAM wParam) {
    if (message != WM_SETTINGCHANGE || wParam != SPI_SETSIPINFO) return false;
    RECT r{};
    if (!DialogWorkArea(r)) return false;
    MoveWindow(dialog, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    // Clears just this bit and writes the other style bits back, after the move has succeeded.
    SetWindowLongW(dialog, GWL_STYLE, GetWindowLongW(dialog, GWL_STYLE) & ~static_cast<LONG>(WS_VSCROLL));
    return true;
}
