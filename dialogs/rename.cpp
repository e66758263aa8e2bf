/*
 * Renames exactly one entry by running a move as OP_RENAME, and reports success only if the move
 * announced a finished entry.
 */
#include "dialogs/rename.h"

#include "dialogs/copy_move.h"

bool Rename(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets) {
    if (targets.entries.size() != 1) return false;
    bool renamed = false;
    const FinishedEntryNotice notice = [&renamed](std::u16string_view) { renamed = true; };
    Move(owner, context, typed, targets, notice, OP_RENAME);
    return renamed;
}
