#include "dialogs/copy_move.h"

#include "base/path_helpers.h"
#include "base/text_format.h"
#include "dialogs/copy_progress_window.h"
#include "dialogs/move_window.h"
#include "dialogs/preparing_window.h"
#include "fileops/typed_destination.h"

#include <string>

namespace {

// What the questions about the typed text name as their source.
std::u16string SourceText(const TargetSet& targets) {
    if (targets.entries.size() == 1) return targets.path + std::u16string(targets.entries.front().get().Name());
    return targets.path;
}

std::u16string Transfer(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets,
                        bool move, int operation, const FinishedEntryNotice& finished) {
    std::u16string destination = ResolveTypedPath(typed.text, targets.path);
    const TypedDestination check{typed.text, typed.cut};
    if (!move || OnDifferentStorageCards(destination, targets.path)) {
        CopyProgressWindow_c window;
        window.SetOwner(owner);
        const OperationContext_c::Attached attached(context, window);
        context.SwitchOperation(operation);
        if (!AcceptTypedDestination(context, check, destination, SourceText(targets))) return {};
        if (move) context.SwitchOperation(OP_MOVE);  // a copy followed by the removal of each source
        CopyJob job(context, targets, std::move(destination), move);
        job.finishedEntry = finished;
        {
            PreparingWindow_c preparing;
            job.Prepare([&] { preparing.Show(owner); });
        }
        window.Run(owner, context, job);
        return FormatJobEnd(job.Snapshot().done, job.Snapshot().skipped, move ? u"moved" : u"copied");
    }
    MoveWindow_c window;
    window.SetOwner(owner);
    const OperationContext_c::Attached attached(context, window);
    context.SwitchOperation(operation);
    if (!AcceptTypedDestination(context, check, destination, SourceText(targets))) return {};
    MoveJob job(context, targets, std::move(destination));
    job.finishedEntry = finished;
    window.Run(owner, context, job);
    return FormatJobEnd(job.Snapshot().done, job.Snapshot().skipped, u"moved");
}

}  // namespace

std::u16string Copy(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets,
                    const FinishedEntryNotice& finished) {
    return Transfer(owner, context, typed, targets, false, OP_COPY, finished);
}

std::u16string Move(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets,
                    const FinishedEntryNotice& finished, int operation) {
    return Transfer(owner, context, typed, targets, true, operation, finished);
}
