// Rename of a pane's single target to a typed name or path: a move to that
// destination under the rename's questions. The typed text is checked as
// every typed destination is, and the entry must still be the one the
// pane listed (the jobs look it up under its exact name).
#pragma once

#include "dialogs/typed_text_field.h"
#include "fileops/operation_context.h"
#include "pane/file_entry.h"

#include <platform/types.h>

// True when the entry has its new name (or place); a refused text, a
// question answered Skip or Cancel, or a failure give false.
bool Rename(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets);
