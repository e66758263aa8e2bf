// Rename of a pane's single target to a typed name or path: a move to that
// destination, after two checks of our own. A name no entry can take gets
// the platform's invalid-name question, and an entry that has gone from the
// disk since the pane listed it gets file-not-found; neither touches the
// disk.
#pragma once

#include "dialogs/copy_move.h"
#include "pane/target_set.h"

#include <platform/types.h>

#include <string_view>

// True when the entry has its new name (or place); a check that refused
// the text, a question answered Skip or Cancel, or a failure give false.
bool Rename(HWND owner, std::u16string_view text, const TargetSet& targets);
