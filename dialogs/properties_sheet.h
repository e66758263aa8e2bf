// The Properties sheet for a pane's chosen entries: the "Properties" and
// "Time/Attributes" pages; on OK the time and attributes chosen are
// applied, through the chosen folders' trees when asked.
#pragma once

#include "fileops/operation_context.h"
#include "pane/file_entry.h"

#include <platform/types.h>

// Shows the sheet owned by `owner` (the main window); true when changes
// were applied, after which the caller refreshes the panes.
bool PropertiesSheet(HWND owner, OperationContext_c& context, const TargetSet& targets);
