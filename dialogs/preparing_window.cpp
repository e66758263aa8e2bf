/*
 * Keeps at most one modeless dialog in dialog_: Show does nothing while one is open, and Hide
 * clears the handle, so calling it again does no harm.
 */
#include "dialogs/preparing_window.h"

#include "resources/operation_templates.h"

#include <platform/api.h>

namespace {

INT_PTR PreparingProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    SetDlgItemTextW(dialog, kSmallWindowTextId, u"Preparing files...\nPlease wait");
    return TRUE;
}

}  // namespace

void PreparingWindow_c::Show(HWND owner) {
    if (dialog_) return;
    dialog_ = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kPreparingDialog), owner, &PreparingProc, 0);
    // After a failed creation dialog_ stays null, so a later Show tries again.
    if (!dialog_) return;
    ShowWindow(dialog_, SW_SHOW);
    UpdateWindow(dialog_);
}

void PreparingWindow_c::Hide() {
    if (dialog_) DestroyWindow(dialog_);
    dialog_ = nullptr;
}
