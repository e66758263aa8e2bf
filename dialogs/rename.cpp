#include "dialogs/rename.h"

#include "dialogs/copy_move.h"

bool Rename(HWND owner, const TypedText& typed, const TargetSet& targets) {
    if (targets.entries.size() != 1) return false;
    bool renamed = false;
    Move(
        owner, typed, targets, [&renamed](std::u16string_view) { renamed = true; }, OP_RENAME);
    return renamed;
}
