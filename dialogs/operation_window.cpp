#include "dialogs/operation_window.h"

#include "dialogs/question_window.h"
#include "fileops/operation_errors.h"
#include "resources/program_resources.h"
#include "ui/dialog_frame.h"
#include "ui/message_box.h"

#include <platform/api.h>

namespace {
constexpr UINT_PTR kStepTimer = 1;
}

OperationWindow_c::OperationWindow_c(int templateId, std::u16string_view helpAnchor, bool draggable)
    : templateId_(templateId), helpAnchor_(helpAnchor), draggable_(draggable) {}

INT_PTR OperationWindow_c::Run(HWND owner, OperationContext_c& context, OperationJob_c& job) {
    owner_ = owner;
    context_ = &context;
    job_ = &job;
    cancelled_ = false;
    ticks_ = 0;
    const OperationContext_c::Attached attached(context, *this);
    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(templateId_), owner, &Proc, reinterpret_cast<LPARAM>(this));
    dialog_ = nullptr;
    // A window that could not open leaves nothing half done.
    if (!job.Ended()) {
        cancelled_ = true;
        job.Cancel();
    }
    return cancelled_ || JobCancelled() ? IDCANCEL : IDOK;
}

int OperationWindow_c::Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) {
    Show(snapshot_, true);  // what is asked about shows behind the question
    return AskOperationError(Owner(), code, system, source, destination, &ShowQuestionWindow);
}

void OperationWindow_c::Tell(std::u16string_view header, std::u16string_view text) {
    ShowMessageBox(Owner(), header, text, kMessageBoxOk);
}

INT_PTR OperationWindow_c::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWL_USER, lParam);
        auto* self = reinterpret_cast<OperationWindow_c*>(lParam);
        self->dialog_ = dialog;
        self->OnOpen(dialog);
        SetTimer(dialog, kStepTimer, 0, nullptr);
        return TRUE;
    }
    auto* self = reinterpret_cast<OperationWindow_c*>(GetWindowLongPtrW(dialog, DWL_USER));
    if (!self) return FALSE;
    switch (message) {
        case WM_TIMER:
            if (wParam == kStepTimer) self->OnTick();
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) self->CancelByUser();
            return TRUE;
        case WM_CLOSE: self->CancelByUser(); return TRUE;
        case WM_HELP: OpenHelp(self->helpAnchor_); return TRUE;
        default: return self->draggable_ && DialogDragHandler(dialog, message, wParam, lParam) ? TRUE : FALSE;
    }
}

void OperationWindow_c::OnTick() {
    if (stepping_ || ActiveQuestion || context_->QuestionOpen() || !job_ || !dialog_) return;
    stepping_ = true;
    ++ticks_;
    const int askedBefore = context_->Asked();
    bool more = true;
    for (int steps = 0; steps < StepsPerTick() && more; ++steps) {
        more = job_->Step();
        if (context_->Asked() != askedBefore || TickFull(snapshot_)) break;
    }
    stepping_ = false;
    Show(snapshot_, !more);
    if (cancelled_) CancelByUser();  // asked for while the step ran
    else if (!more) Close(JobCancelled() ? IDCANCEL : IDOK);
}

void OperationWindow_c::CancelByUser() {
    cancelled_ = true;
    if (stepping_) {
        context_->Cancel();  // the job stops when its step is over
        return;
    }
    context_->Cancel();
    job_->Cancel();
    Close(IDCANCEL);
}

void OperationWindow_c::Close(INT_PTR result) {
    if (!dialog_) return;
    KillTimer(dialog_, kStepTimer);
    EndDialog(dialog_, result);
}
