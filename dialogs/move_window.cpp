/*
 * Shows a small dialog and performs a whole move job from inside its timer handler, so the window
 * is on screen before the blocking work starts. Run stores the job, opens the dialog and turns the
 * outcome into IDOK or IDCANCEL. The flag ran_ marks the point of no return: after it is set,
 * neither another tick nor Cancel has an effect.
 */
#include "dialogs/move_window.h"

#include "fileops/operation_errors.h"
#include "resources/copy_move_dialogs.h"
#include "resources/dialog_resources.h"
#include "ui/dialog_drag.h"
#include "ui/message_box.h"
#include "ui/open_help.h"

#include <platform/api.h>

namespace {
constexpr UINT_PTR kRunTimer = 1;
}

INT_PTR MoveWindow_c::Run(HWND owner, MoveJob& job) {
    owner_ = owner;
    job_ = &job;
    ran_ = false;
    const INT_PTR result =
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kMovingDialog), owner, &Proc, reinterpret_cast<LPARAM>(this));
    // The handle is dead now; clearing it makes Owner() fall back to owner_ for later questions.
    dialog_ = nullptr;
    // A result of -1 means the dialog could not be created, so the job never started and the
    // caller sees a cancel.
    return ran_ ? IDOK : (result == -1 ? IDCANCEL : result);
}

int MoveWindow_c::Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) {
    return AskOperationError(Owner(), code, system, source, destination);
}

void MoveWindow_c::Tell(std::u16string_view header, std::u16string_view text) {
    ShowMessageBox(Owner(), header, text, kMessageBoxOk);
}

INT_PTR MoveWindow_c::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWL_USER, lParam);
        auto* self = reinterpret_cast<MoveWindow_c*>(lParam);
        self->dialog_ = dialog;
        SetDlgItemTextW(dialog, kSmallWindowTextId, u"Moving files...");
        SetTimer(dialog, kRunTimer, 0, nullptr);
        return TRUE;
    }
    auto* self = reinterpret_cast<MoveWindow_c*>(GetWindowLongPtrW(dialog, DWL_USER));
    if (!self) return FALSE;
    switch (message) {
        case WM_TIMER:
            // While a question is open the tick is dropped but the timer keeps running, so a later
            // tick starts the job.
            if (wParam != kRunTimer || ActiveQuestion || self->ran_) return TRUE;
            KillTimer(dialog, kRunTimer);
            // Set before the job runs, because a message box opened meanwhile pumps messages and
            // could deliver another tick or a Cancel to this procedure.
            self->ran_ = true;
            self->job_->Run();
            EndDialog(dialog, IDOK);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL && !self->ran_) {
                KillTimer(dialog, kRunTimer);
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
        case WM_HELP: OpenHelp(help_anchor::kCopyMove); return TRUE;
        default: return DialogDragHandler(dialog, message, wParam, lParam) ? TRUE : FALSE;
    }
}
