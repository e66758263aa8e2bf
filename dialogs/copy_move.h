// Copy and Move of a target set to a typed destination, each one run: the
// typed destination checked, then the job behind its window (a copy or a
// move to another volume with the progress window, a move within a volume
// with the moving window).
#pragma once

#include "dialogs/typed_text_field.h"
#include "fileops/operation_context.h"
#include "pane/file_entry.h"

#include <platform/types.h>

#include <functional>
#include <string>
#include <string_view>

// Called with the relative path of each entry that has been finished.
using FinishedEntryNotice = std::function<void(std::u16string_view)>;

// Each within the command's run `context`. Both answer the job's end in one
// line when it passed entries over ("12 copied, 3 skipped"), and nothing
// when it did all it was given.
std::u16string Copy(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets,
                    const FinishedEntryNotice& finished);
// `operation` names the run's questions until the destination says more
// (OP_RENAME for a rename).
std::u16string Move(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets,
                    const FinishedEntryNotice& finished, int operation = OP_MOVE);
