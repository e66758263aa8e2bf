// Copy and Move of a target set to a typed destination, each one run: the
// typed destination checked, then the job behind its window (a copy or a
// move to another volume with the progress window, a move within a volume
// with the moving window).
#pragma once

#include "dialogs/typed_text_field.h"
#include "fileops/operation_context.h"
#include "pane/target_set.h"

#include <platform/types.h>

#include <functional>
#include <string_view>

// Called with the relative path of each entry that has been finished.
using FinishedEntryNotice = std::function<void(std::u16string_view)>;

// Each within the command's run `context`.
void Copy(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets,
          const FinishedEntryNotice& finished);
// `operation` names the run's questions until the destination says more
// (OP_RENAME for a rename).
void Move(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets,
          const FinishedEntryNotice& finished, int operation = OP_MOVE);
