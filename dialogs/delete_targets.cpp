#include "dialogs/delete_targets.h"

#include "dialogs/delete_confirm.h"
#include "dialogs/delete_window.h"

bool DeleteTargets(HWND owner, const TargetSet& targets) {
    if (!ConfirmDelete(owner, targets)) return false;
    DeleteWindow_c window;
    OperationContext_c context(window, OP_DELETE);
    DeleteJob job(context, targets);
    window.Run(owner, context, job);
    return true;
}
