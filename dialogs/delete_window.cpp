/*
 * Steps a DeleteJob from a window timer, so the deletion shares the thread with its dialog and
 * Cancel can get in between ticks. Run starts the job and opens the modal dialog, OnInit starts
 * the timer, and OnTick steps a batch of entries until Step returns false. Questions raised by the
 * job come in through Ask and are owned by the dialog while it is open.
 */
#include "dialogs/delete_window.h"

#include "fileops/operation_errors.h"
#include "resources/delete_rename_dialogs.h"
#include "resources/dialog_resources.h"
#include "ui/dialog_drag.h"
#include "ui/message_box.h"
#include "ui/open_help.h"

#include <platform/api.h>

namespace {
constexpr UINT_PTR kStepTimer = 1;
}

INT_PTR DeleteWindow_c::Run(HWND owner, DeleteJob& job) {
    owner_ = owner;
    job_ = &job;
    ticks_ = 0;
    // Started before the dialog opens, since OnInit shows the job's count and the first tick steps
    // it.
    job.Start();
    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kDeletingDialog), owner, &Proc, reinterpret_cast<LPARAM>(this));
    dialog_ = nullptr;
    // A window that could not open deletes nothing more.
    if (!job.Ended()) job.Cancel();
    // The result is read from the job, so the dialog's own return value is not needed.
    return job.Cancelled() ? IDCANCEL : IDOK;
}

int DeleteWindow_c::Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) {
    ShowCount();  // the count so far shows behind the question
    return AskOperationError(Owner(), code, system, source, destination);
}

void DeleteWindow_c::Tell(std::u16string_view header, std::u16string_view text) {
    ShowMessageBox(Owner(), header, text, kMessageBoxOk);
}

INT_PTR DeleteWindow_c::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWL_USER, lParam);
        reinterpret_cast<DeleteWindow_c*>(lParam)->OnInit(dialog);
        return TRUE;
    }
    auto* self = reinterpret_cast<DeleteWindow_c*>(GetWindowLongPtrW(dialog, DWL_USER));
    // Messages that arrive before WM_INITDIALOG have no object yet.
    if (!self) return FALSE;
    switch (message) {
        case WM_TIMER:
            if (wParam == kStepTimer) self->OnTick();
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) {
                self->job_->Cancel();
                self->Close(IDCANCEL);
            }
            return TRUE;
        case WM_CLOSE:
            self->job_->Cancel();
            self->Close(IDCANCEL);
            return TRUE;
        case WM_HELP: OpenHelp(help_anchor::kDelete); return TRUE;
        default: return DialogDragHandler(dialog, message, wParam, lParam) ? TRUE : FALSE;
    }
}

void DeleteWindow_c::OnInit(HWND dialog) {
    dialog_ = dialog;
    ShowCount();
    SetTimer(dialog, kStepTimer, 0, nullptr);
}

void DeleteWindow_c::OnTick() {
    // The question's own message loop delivers ticks too: they do nothing.
    if (ActiveQuestion || !job_ || !dialog_) return;
    ++ticks_;
    for (int i = 0; i < kEntriesPerTick; ++i) {
        if (!job_->Step()) {
            ShowCount();
            Close(job_->Cancelled() ? IDCANCEL : IDOK);
            return;
        }
    }
    // The counter is drawn at most kCounterIntervalMs apart: more often is
    // more than an eye sees, and each drawing costs a tick its time.
    if (GetTickCount() - shownAt_ >= kCounterIntervalMs) ShowCount();
}

void DeleteWindow_c::ShowCount() {
    if (!dialog_ || !job_) return;
    WCHAR text[32];
    swprintf(text, 32, u"%d deleted", job_->count);
    SetDlgItemTextW(dialog_, kDeletedCounterId, text);
    // Each draw restarts the interval OnTick measures. Its unsigned subtraction holds across the
    // wrap of GetTickCount: shown at 0xFFFFFFF0 and checked at 0x18 gives 0x28, or 40 ms, so the
    // count is drawn again.
    shownAt_ = GetTickCount();
}

void DeleteWindow_c::Close(INT_PTR result) {
    if (!dialog_) return;
    KillTimer(dialog_, kStepTimer);
    EndDialog(dialog_, result);
}
