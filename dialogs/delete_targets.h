// Delete of a target set: the confirmation, then the deletion behind its
// counting window.
#pragma once

#include "fileops/operation_context.h"
#include "pane/file_entry.h"

#include <platform/types.h>

#include <string>

// False when the deletion was not confirmed. `end` receives the job's end
// in one line when it passed entries over ("12 deleted, 3 skipped").
bool DeleteTargets(HWND owner, OperationContext_c& context, const TargetSet& targets, std::u16string* end = nullptr);
