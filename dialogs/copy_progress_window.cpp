/*
 * Drives a CopyJob from a window timer, so that the copying and the dialog share one thread and
 * Cancel is handled between ticks. Run opens the modal dialog and OnInit starts the timer. Each
 * OnTick steps the job and repaints through UpdateTexts, until Step reports the end and Close ends
 * the dialog. A step may call back into Ask, which counts in `asks_` so that OnTick notices.
 */
#include "dialogs/copy_progress_window.h"

#include "base/text_fitting.h"
#include "base/text_format.h"
#include "fileops/operation_errors.h"
#include "resources/copy_move_dialogs.h"
#include "resources/dialog_resources.h"
#include "ui/dialog_fonts.h"
#include "ui/full_screen_dialog.h"
#include "ui/message_box.h"
#include "ui/open_help.h"

#include <platform/api.h>

namespace {

constexpr UINT_PTR kStepTimer = 1;

CopyProgressWindow_c* WindowOf(HWND dialog) {
    return reinterpret_cast<CopyProgressWindow_c*>(GetWindowLongPtrW(dialog, DWL_USER));
}

void SetText(HWND dialog, int id, const std::u16string& text) { SetDlgItemTextW(dialog, id, text.c_str()); }

std::u16string OfText(uint64_t done, uint64_t total) {
    WCHAR text[96];
    swprintf(text, 96, u"%s of %s", FormatSize(done, true).c_str(), FormatSize(total, true).c_str());
    return text;
}

std::u16string PercentText(int percent) {
    WCHAR text[16];
    swprintf(text, 16, u"%d%%", percent);
    return text;
}

}  // namespace

// `this` travels through the dialog's init parameter into DWL_USER, where Proc finds it.
// DialogBoxParamW returns -1 when the dialog can't be created; that is not IDOK, so it comes back
// as IDCANCEL.
INT_PTR CopyProgressWindow_c::Run(HWND owner, CopyJob& job) {
    owner_ = owner;
    job_ = &job;
    cancelled_ = false;
    const INT_PTR result =
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kCopyProgressDialog), owner, &Proc, reinterpret_cast<LPARAM>(this));
    dialog_ = nullptr;
    // A window that could not open leaves nothing half done.
    if (!job.Ended()) job.Cancel();
    return result == IDOK ? IDOK : IDCANCEL;
}

int CopyProgressWindow_c::Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) {
    ++asks_;
    UpdateTexts();  // the paths asked about show behind the question
    return AskOperationError(Owner(), code, system, source, destination);
}

void CopyProgressWindow_c::Tell(std::u16string_view header, std::u16string_view text) {
    ShowMessageBox(Owner(), header, text, kMessageBoxOk);
}

INT_PTR CopyProgressWindow_c::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWL_USER, lParam);
        reinterpret_cast<CopyProgressWindow_c*>(lParam)->OnInit(dialog);
        return TRUE;
    }
    CopyProgressWindow_c* self = WindowOf(dialog);
    // Messages sent before WM_INITDIALOG find DWL_USER still zero and get the default handling.
    if (!self) return FALSE;
    switch (message) {
        case WM_TIMER:
            if (wParam == kStepTimer) self->OnTick();
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) {
                self->cancelled_ = true;
                self->job_->Cancel();
                self->Close(IDCANCEL);
            }
            return TRUE;
        case WM_CLOSE:
            self->cancelled_ = true;
            self->job_->Cancel();
            self->Close(IDCANCEL);
            return TRUE;
        case WM_HELP: OpenHelp(help_anchor::kCopyMove); return TRUE;
        default: return FALSE;
    }
}

void CopyProgressWindow_c::OnInit(HWND dialog) {
    dialog_ = dialog;
    SetUpFullScreenDialog(dialog, kMenuBarCancel, SHCMBF_HIDESIPBUTTON, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN);
    HideDoneButton(dialog);
    header_ = job_->move ? u"Moving files" : u"Copying files";
    SetBoldDialogFont(dialog, kProgressHeaderId);
    SetText(dialog, kProgressHeaderId, header_);
    for (int bar : {kProgressFileBarId, kProgressJobBarId}) {
        SendDlgItemMessageW(dialog, bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
        SendDlgItemMessageW(dialog, bar, PBM_SETPOS, 0, 0);
    }
    for (int id : {kProgressSourceId, kProgressDestinationId, kProgressJobPercentId, kProgressFilePercentId,
                   kProgressJobBytesId, kProgressFileBytesId})
        SetText(dialog, id, u"");
    // WM_TIMER has low priority in the message queue, so even with a zero interval input such as a
    // tap on Cancel gets in between two ticks.
    SetTimer(dialog, kStepTimer, 0, nullptr);
}

// Steps the job until a repaint is due: a bounded amount of data, a
// question, the card flush about to start, or the end.
void CopyProgressWindow_c::OnTick() {
    // A question runs its own message loop, which delivers this timer too; stepping then would
    // re-enter the job in the middle of a Step.
    if (ActiveQuestion || !job_) return;
    uint64_t bytes = 0;
    // The byte limit is tested before a step, so the last one may overshoot: with steps of 3 MB,
    // three run and 9 MB pass before the repaint. Steps that move no data are bounded by
    // kTickSteps, 64.
    for (int steps = 0; steps < kTickSteps && bytes < kTickBytes; ++steps) {
        const int asksBefore = asks_;
        if (!job_->Step()) {
            UpdateTexts();
            Close(job_->state == CopyJob::kClosed ? IDCANCEL : IDOK);
            return;
        }
        bytes += job_->LastStepBytes();
        // Leaves the loop so that the window is repainted before the flush step runs on the next
        // tick.
        if (asks_ != asksBefore || job_->state == CopyJob::kFlushing) break;
    }
    UpdateTexts();
}

void CopyProgressWindow_c::UpdateTexts() {
    // `job_` is null until Run sets it, so the dialog check has to come before the dereference.
    if (!dialog_) return;
    CopyJob& job = *job_;
    if (job.pathsChanged) {
        SetWindowTextFitted(GetDlgItem(dialog_, kProgressSourceId), job.fullSource);
        SetWindowTextFitted(GetDlgItem(dialog_, kProgressDestinationId), job.fullDestination);
    }
    if (job.filePercentChanged) {
        SendDlgItemMessageW(dialog_, kProgressFileBarId, PBM_SETPOS, static_cast<WPARAM>(job.filePercent), 0);
        SetText(dialog_, kProgressFilePercentId, PercentText(job.filePercent));
    }
    if (job.jobPercentChanged) {
        SendDlgItemMessageW(dialog_, kProgressJobBarId, PBM_SETPOS, static_cast<WPARAM>(job.jobPercent), 0);
        SetText(dialog_, kProgressJobPercentId, PercentText(job.jobPercent));
    }
    if (job.statusChanged) SetText(dialog_, kProgressHeaderId, job.status.empty() ? header_ : job.status);
    // Clamped so that the text can't pass its total: 120 bytes done of 100 shows as 100 of 100.
    SetText(dialog_, kProgressJobBytesId, OfText(std::min(job.jobDone, job.jobTotal), job.jobTotal));
    SetText(dialog_, kProgressFileBytesId, OfText(std::min(job.fileDone, job.fileSize), job.fileSize));
    // Cleared once shown, so the next call skips the controls whose values haven't changed; the
    // byte texts are set each time.
    job.pathsChanged = job.filePercentChanged = job.jobPercentChanged = job.statusChanged = false;
}

void CopyProgressWindow_c::Close(INT_PTR result) {
    if (!dialog_) return;
    KillTimer(dialog_, kStepTimer);
    EndDialog(dialog_, result);
}
