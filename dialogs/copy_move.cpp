#include "dialogs/copy_move.h"

#include "base/path_helpers.h"
#include "dialogs/copy_progress_window.h"
#include "dialogs/move_window.h"
#include "dialogs/preparing_window.h"
#include "resources/dialog_resources.h"
#include "ui/message_box.h"

namespace {

bool RefuseEmpty(HWND owner, std::u16string_view text) {
    if (!text.empty()) return false;
    ShowMessageBox(owner, u"Warning", u"Incorrect destination", kMessageBoxOk);
    return true;
}

void RunCopyJob(HWND owner, const TargetSet& targets, std::u16string destination, bool move,
                const FinishedEntryNotice& finished) {
    CopyProgressWindow_c window;
    OperationContext_c context(window, move ? OP_MOVE : OP_COPY);
    CopyJob job(context, targets, std::move(destination), move);
    job.finishedEntry = finished;
    {
        PreparingWindow_c preparing;
        job.Prepare([&] { preparing.Show(owner); });
    }
    window.Run(owner, context, job);
}

}  // namespace

void Copy(HWND owner, std::u16string_view text, const TargetSet& targets, const FinishedEntryNotice& finished) {
    if (RefuseEmpty(owner, text)) return;
    RunCopyJob(owner, targets, ResolveTypedPath(text, targets.path), false, finished);
}

void Move(HWND owner, std::u16string_view text, const TargetSet& targets, const FinishedEntryNotice& finished) {
    if (RefuseEmpty(owner, text)) return;
    std::u16string destination = ResolveTypedPath(text, targets.path);
    if (OnDifferentStorageCards(destination, targets.path)) {
        RunCopyJob(owner, targets, std::move(destination), true, finished);
        return;
    }
    MoveWindow_c window;
    OperationContext_c context(window, OP_MOVE);
    MoveJob job(context, targets, std::move(destination));
    job.finishedEntry = finished;
    window.Run(owner, context, job);
}
