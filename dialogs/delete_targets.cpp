#include "dialogs/delete_targets.h"

#include "base/text_format.h"
#include "dialogs/delete_confirm.h"
#include "dialogs/delete_window.h"

bool DeleteTargets(HWND owner, OperationContext_c& context, const TargetSet& targets, std::u16string* end) {
    if (!ConfirmDelete(owner, targets)) return false;
    DeleteWindow_c window;
    DeleteJob job(context, targets);
    window.Run(owner, context, job);
    if (end) *end = FormatJobEnd(job.Snapshot().done, job.Snapshot().skipped, u"deleted");
    return true;
}
