// Full screen and full-screen dialogs: SHFullScreen, SHInitDialog,
// SHDoneButton and SHInitExtraControls.
#include "device/shell_classes.h"
#include "device/shell_layout.h"
#include "kernel/fault_injection.h"

#include <platform/controls.h>
#include <platform/kernel.h>

// Turns the shell's dialog and full-screen calls into changes of window style, window position and
// task bar state. SHInitDialog works through its flags in a fixed order: size, empty menu bar,
// Done button, input panel. The Done button is no window of its own but the style bit
// WS_EX_CAPTIONOKBTN on the dialog, which the task bar reads when it paints and when it is
// clicked.
BOOL SHFullScreen(HWND hwnd, DWORD state) {
    if (hwnd && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (kernel::FaultDue("SHFullScreen")) return FALSE;
    device::EnsureShellClasses();
    if (state & SHFS_HIDETASKBAR) device::SetTaskBarShown(false);
    // Hiding is handled first, so a call with both bits ends with the bar shown.
    if (state & SHFS_SHOWTASKBAR) device::SetTaskBarShown(true);
    return TRUE;
}

BOOL SHInitDialog(PSHINITDLGINFO info) {
    if (!info || !IsWindow(info->hDlg)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    device::EnsureShellClasses();
    HWND dlg = info->hDlg;
    // dwFlags counts only when dwMask announces it; otherwise the call succeeds and leaves the
    // dialog as it is.
    const DWORD flags = (info->dwMask & SHIDIM_FLAGS) ? info->dwFlags : 0;
    if (flags & (SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIZEDLG)) {
        // The dialog takes the screen between the task bar and the menu
        // bar; SHIDIF_SIZEDLG also leaves the input panel's place free.
        RECT r = device::VisibleDesktop();
        if (flags & SHIDIF_SIZEDLGFULLSCREEN) {
            r.top = device::TaskBarShown() ? device::BarHeight() : 0;
            // On a 240 by 320 screen with the bar shown and the panel down, the dialog runs from
            // 26 to 294, or to 320 without a menu bar.
            r.bottom = GetSystemMetrics(SM_CYSCREEN) - ((flags & SHIDIF_FULLSCREENNOMENUBAR) ? 0 : device::BarHeight());
            if (device::InputPanelShown()) r.bottom -= device::InputPanelHeight();
        }
        LONG style = GetWindowLongW(dlg, GWL_STYLE);
        style &= ~(WS_BORDER | WS_DLGFRAME);
        SetWindowLongW(dlg, GWL_STYLE, style);
        MoveWindow(dlg, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    if (flags & SHIDIF_EMPTYMENU) {
        SHMENUBARINFO mb{};
        mb.cbSize = sizeof mb;
        mb.hwndParent = dlg;
        mb.dwFlags = SHCMBF_EMPTYBAR;
        SHCreateMenuBar(&mb);
    }
    if (flags & SHIDIF_DONEBUTTON) {
        LONG ex = GetWindowLongW(dlg, GWL_EXSTYLE);
        SetWindowLongW(dlg, GWL_EXSTYLE, ex | static_cast<LONG>(WS_EX_CAPTIONOKBTN));
    }
    if (flags & SHIDIF_SIPDOWN) SipShowIM(SIPF_OFF);
    return TRUE;
}

BOOL SHDoneButton(HWND hwnd, DWORD state) {
    if (!IsWindow(hwnd)) return FALSE;
    LONG ex = GetWindowLongW(hwnd, GWL_EXSTYLE);
    if (state & SHDB_HIDE) ex &= ~static_cast<LONG>(WS_EX_CAPTIONOKBTN);
    if (state & (SHDB_SHOW | SHDB_SHOWCANCEL)) ex |= static_cast<LONG>(WS_EX_CAPTIONOKBTN);
    SetWindowLongW(hwnd, GWL_EXSTYLE, ex);
    // The button is painted by the task bar, so the bar needs the repaint, not the dialog. Looking
    // the bar up by class avoids creating one just for this.
    if (HWND bar = FindWindowW(u"HHTaskBar", nullptr)) InvalidateRect(bar, nullptr, FALSE);
    return TRUE;
}

BOOL SHInitExtraControls() {
    device::EnsureShellClasses();
    InitCommonControls();
    return TRUE;
}
