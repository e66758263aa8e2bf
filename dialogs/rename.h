// Rename of a pane's single target to a typed name or path: a move to that
// destination, after two checks of our own. A name no entry can take gets
// the platform's invalid-name question, and an entry that has gone from the
// disk since the pane listed it gets file-not-found; neither touches the
// disk.
#pragma once

#include "pane/target_set.h"

#include <platform/types.h>

#include <string_view>

// False when a check refused the text before any move began.
bool Rename(HWND owner, std::u16string_view text, const TargetSet& targets);
