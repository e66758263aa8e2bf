// The questions asked before an existing file is replaced, in one place for
// every operation that can replace one (copy, move, rename).
#pragma once

#include "fileops/operation_context.h"

#include <platform/types.h>

#include <string_view>

// The "Destination already exists" question when `askExists` (the
// operation's setting) and always for a file the job itself put there
// (`written`, asked on a row of its own that no earlier "all" answer
// covers), then the read-only question when `attributes` hold the read-only
// bit. STEP_DONE when the user lets the file be replaced.
StepResult AskBeforeReplacing(OperationContext_c& context, bool askExists, bool written, DWORD attributes,
                              std::u16string_view source, std::u16string_view destination);
