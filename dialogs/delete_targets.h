// Delete of a target set: the confirmation, then the deletion behind its
// counting window.
#pragma once

#include "fileops/operation_context.h"
#include "pane/target_set.h"

#include <platform/types.h>

// False when the deletion was not confirmed.
bool DeleteTargets(HWND owner, OperationContext_c& context, const TargetSet& targets);
