/*
 * Shows the progress of copies and moves and the notice that files are being prepared. The copy
 * window keeps the last snapshot it drew and touches a control only when its value differs, apart
 * from the byte counts; the job's byte count also decides when a tick has done enough. Its Run has
 * to set the job before the base class opens the dialog, since OnOpen reads it. The preparing
 * window is modeless and lives outside that scheme.
 */
#include "dialogs/copy_move_windows.h"

#include "base/text_fitting.h"
#include "base/text_format.h"
#include "resources/operation_templates.h"
#include "resources/program_resources.h"
#include "ui/dialog_frame.h"

#include <platform/api.h>

namespace {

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

CopyProgressWindow_c::CopyProgressWindow_c() : OperationWindow_c(kCopyProgressDialog, help_anchor::kCopyMove, false) {}

INT_PTR CopyProgressWindow_c::Run(HWND owner, OperationContext_c& context, CopyJob& job) {
    // OnOpen uses this pointer unchecked, so it is set before the base Run.
    job_ = &job;
    // Makes the first Show draw the paths and percentages, whatever an earlier run left in shown_.
    fresh_ = true;
    return OperationWindow_c::Run(owner, context, job);
}

void CopyProgressWindow_c::OnOpen(HWND dialog) {
    SetUpFullScreenDialog(dialog, kMenuBarCancel, SHCMBF_HIDESIPBUTTON, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN);
    HideDoneButton(dialog);
    // Kept in a member because Show puts it back when a status ends.
    header_ = job_->Moving() ? u"Moving files" : u"Copying files";
    SetBoldDialogFont(dialog, kProgressHeaderId);
    SetText(dialog, kProgressHeaderId, header_);
    for (int bar : {kProgressFileBarId, kProgressJobBarId}) {
        SendDlgItemMessageW(dialog, bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
        SendDlgItemMessageW(dialog, bar, PBM_SETPOS, 0, 0);
    }
    for (int id : {kProgressSourceId, kProgressDestinationId, kProgressJobPercentId, kProgressFilePercentId,
                   kProgressJobBytesId, kProgressFileBytesId})
        SetText(dialog, id, u"");
    tickStart_ = 0;
}

// A tick ends at a bounded amount of data, or when the card flush is about
// to start (its status shows first).
bool CopyProgressWindow_c::TickFull(const ProgressSnapshot& snapshot) {
    // The min keeps the unsigned difference from wrapping if jobDone is below tickStart_: with 10
    // MB at the start and 6 MB now it gives 0, not a huge number. At 8 MB or more past the start
    // the tick is full.
    if (snapshot.jobDone - std::min(tickStart_, snapshot.jobDone) >= kTickBytes || !snapshot.status.empty()) {
        tickStart_ = snapshot.jobDone;
        return true;
    }
    return false;
}

// The paths and the bars are set only when they changed; the byte counts
// after every tick.
void CopyProgressWindow_c::Show(const ProgressSnapshot& s, bool) {
    const HWND dialog = Dialog();
    if (!dialog) return;
    // Drawing also starts a new tick, so the data limit counts from the last repaint.
    tickStart_ = s.jobDone;
    // The entry at hand over where the job puts it: the folder (or the new
    // name) once, not the entry's own destination, which ends as the entry does.
    if (fresh_ || s.source != shown_.source)
        SetWindowTextFitted(GetDlgItem(dialog, kProgressSourceId), s.entry.empty() ? s.source : s.entry);
    if (fresh_ || s.target != shown_.target)
        SetWindowTextFitted(GetDlgItem(dialog, kProgressDestinationId), s.target.empty() ? s.destination : s.target);
    // A folder has no bytes of its own: no byte line, no percentage.
    if (fresh_ || s.filePercent != shown_.filePercent || s.folder != shown_.folder) {
        // For a folder the bar is emptied, so it does not keep the previous file's position.
        SendDlgItemMessageW(dialog, kProgressFileBarId, PBM_SETPOS, static_cast<WPARAM>(s.folder ? 0 : s.filePercent),
                            0);
        SetText(dialog, kProgressFilePercentId, s.folder ? std::u16string() : PercentText(s.filePercent));
    }
    if (fresh_ || s.jobPercent != shown_.jobPercent) {
        SendDlgItemMessageW(dialog, kProgressJobBarId, PBM_SETPOS, static_cast<WPARAM>(s.jobPercent), 0);
        SetText(dialog, kProgressJobPercentId, PercentText(s.jobPercent));
    }
    // On the first drawing the comparison is with an empty status, as OnOpen has already set the
    // header.
    if (s.status != (fresh_ ? std::u16string() : shown_.status))
        SetText(dialog, kProgressHeaderId, s.status.empty() ? header_ : s.status);
    // With a total of 0 the line is left blank instead of reading "0 of 0".
    SetText(dialog, kProgressJobBytesId, s.jobTotal > 0 ? OfText(s.jobDone, s.jobTotal) : std::u16string());
    SetText(dialog, kProgressFileBytesId, s.folder ? std::u16string() : OfText(s.fileDone, s.fileSize));
    // Saved after the comparisons above, which need the previous snapshot.
    shown_ = s;
    fresh_ = false;
}

namespace {

INT_PTR PreparingProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    SetDlgItemTextW(dialog, kSmallWindowTextId, u"Preparing files...\nPlease wait");
    return TRUE;
}

}  // namespace

void PreparingWindow_c::Show(HWND owner) {
    // Further calls do nothing while the window is open, so the job may call back repeatedly.
    if (dialog_) return;
    dialog_ = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kPreparingDialog), owner, &PreparingProc, 0);
    if (!dialog_) return;
    ShowWindow(dialog_, SW_SHOW);
    // Paints directly instead of waiting for a paint message to be fetched from the queue.
    UpdateWindow(dialog_);
}

void PreparingWindow_c::Hide() {
    if (dialog_) DestroyWindow(dialog_);
    // Cleared so that a second Hide, or the destructor after it, does not destroy the window
    // twice, and Show can open a new one.
    dialog_ = nullptr;
}

MoveWindow_c::MoveWindow_c() : OperationWindow_c(kMovingDialog, help_anchor::kCopyMove, true) {}

void MoveWindow_c::OnOpen(HWND dialog) { SetDlgItemTextW(dialog, kSmallWindowTextId, u"Moving files..."); }
