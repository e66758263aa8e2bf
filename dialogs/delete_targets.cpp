#include "dialogs/delete_targets.h"

#include "dialogs/delete_confirm.h"
#include "dialogs/delete_window.h"

bool DeleteTargets(HWND owner, OperationContext_c& context, const TargetSet& targets) {
    if (!ConfirmDelete(owner, targets)) return false;
    DeleteWindow_c window;
    DeleteJob job(context, targets);
    window.Run(owner, context, job);
    return true;
}
