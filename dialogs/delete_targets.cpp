/*
 * Deletes a target set once the user has agreed, and shows a running count meanwhile.
 * DeleteTargets asks through ConfirmDelete, then runs a DeleteJob behind DeleteWindow_c and words
 * the job's last snapshot for the caller. The window redraws its counter by time and by change,
 * using the count and tick time of its last drawing.
 */
#include "dialogs/delete_targets.h"

#include "base/text_fitting.h"
#include "base/text_format.h"
#include "resources/operation_templates.h"
#include "ui/dialog_frame.h"

#include <platform/api.h>

bool DeleteTargets(HWND owner, OperationContext_c& context, const TargetSet& targets, std::u16string* end) {
    // A refusal returns before a job exists and leaves `end` untouched.
    if (!ConfirmDelete(owner, targets)) return false;
    DeleteWindow_c window;
    DeleteJob job(context, targets);
    window.Run(owner, context, job);
    if (end) *end = FormatJobEnd(job.Snapshot().done, job.Snapshot().skipped, u"deleted");
    // True says that the deletion was confirmed and run, not that each entry was deleted.
    return true;
}

namespace {

INT_PTR ConfirmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // The texts belong to ConfirmDelete, which waits in DialogBoxParamW while this pointer
            // is used.
            const auto* texts = reinterpret_cast<const DeleteConfirmTexts*>(lParam);
            SetBoldDialogFont(dialog, kDeleteConfirmHeaderId);
            SetDlgItemTextW(dialog, kDeleteConfirmHeaderId, texts->header.c_str());
            if (HWND path = GetDlgItem(dialog, kDeleteConfirmPathId)) SetWindowTextFitted(path, texts->path);
            return TRUE;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // Other command ids are taken as handled but leave the dialog open.
            if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
            return TRUE;
        }
        case WM_HELP: OpenHelp(help_anchor::kDelete); return TRUE;
        default: return DialogDragHandler(dialog, message, wParam, lParam) ? TRUE : FALSE;
    }
}

}  // namespace

DeleteConfirmTexts DeleteConfirmTextsFor(const TargetSet& targets) {
    DeleteConfirmTexts texts;
    if (targets.entries.size() == 1) {
        const FileEntry& entry = targets.entries.front().get();
        texts.header = entry.IsFolder() ? u"Delete folder?" : u"Delete file?";
        // No separator is added, so targets.path must end with one.
        texts.path = targets.path + std::u16string(entry.Name());
        return texts;
    }
    int files = 0, folders = 0;
    // Each entry raises exactly one of the two counters.
    for (const FileEntry& entry : targets.entries) ++(entry.IsFolder() ? folders : files);
    const auto count = [](int n, const char16_t* one, const char16_t* many) {
        WCHAR text[48];
        // The singular is for exactly 1: "1 folder", but "2 folders".
        swprintf(text, 48, u"%d %s", n, n == 1 ? one : many);
        return std::u16string(text);
    };
    std::u16string what;
    if (files > 0) what = count(files, u"file", u"files");
    if (files > 0 && folders > 0) what += u" and ";
    if (folders > 0) what += count(folders, u"folder", u"folders");
    texts.header = u"Delete " + what + u"?";
    return texts;
}

bool ConfirmDelete(HWND owner, const TargetSet& targets) {
    const DeleteConfirmTexts texts = DeleteConfirmTextsFor(targets);
    // A failure to create the dialog does not return IDOK either, so nothing is deleted then.
    return DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kDeleteConfirmDialog), owner, &ConfirmProc,
                           reinterpret_cast<LPARAM>(&texts)) == IDOK;
}

DeleteWindow_c::DeleteWindow_c() : OperationWindow_c(kDeletingDialog, help_anchor::kDelete, true) {}

void DeleteWindow_c::OnOpen(HWND dialog) {
    // No real count is -1, so the first snapshot differs from it even with 0 entries.
    shown_ = -1;
    SetDlgItemTextW(dialog, kDeletedCounterId, u"0 deleted");
    // The first interval runs from the opening, as "0 deleted" has just been drawn.
    shownAt_ = GetTickCount();
}

// The counter is drawn at most kCounterIntervalMs apart: more often is more
// than an eye sees, and each drawing costs a tick its time. Before a
// question and at the end it is drawn whatever the time.
void DeleteWindow_c::Show(const ProgressSnapshot& snapshot, bool now) {
    if (!Dialog() || snapshot.entries == shown_) return;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x18 is 40
    // ms, which is due.
    const bool due = GetTickCount() - shownAt_ >= kCounterIntervalMs;
    if (!due && !now) return;
    WCHAR text[32];
    swprintf(text, 32, u"%d deleted", snapshot.entries);
    SetDlgItemTextW(Dialog(), kDeletedCounterId, text);
    // Updated only after drawing, so a count passed over for being too early still differs at the
    // next call.
    shown_ = snapshot.entries;
    shownAt_ = GetTickCount();
}
