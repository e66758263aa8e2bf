/*
 * Confirms, then deletes behind a modal window; true means confirmed, even if the deletion was
 * later cancelled.
 */
#include "dialogs/delete_targets.h"

#include "dialogs/delete_confirm.h"
#include "dialogs/delete_window.h"

bool DeleteTargets(HWND owner, const TargetSet& targets) {
    if (!ConfirmDelete(owner, targets)) return false;
    DeleteWindow_c window;
    DeleteJob job(window, targets);
    window.Run(owner, job);
    return true;
}
