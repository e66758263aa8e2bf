// Whether an entry a pane listed is still the one the user chose. The
// device's lookup is case-insensitive, so a lookup by the listed path may
// find another entry (one whose name differs in case, or a file where a
// folder was): only the exact name, of the listed kind, is the listed entry.
#pragma once

#include "fileops/operation_context.h"

#include <platform/api.h>

#include <string>
#include <string_view>

// Looks the entry up at `path` (its listed name `name`, a folder when
// `folder`); when it is not there, asks file not found (or the lookup's own
// failure) until Retry finds it. On STEP_DONE `data` holds its record now.
StepResult CheckListedEntry(OperationContext_c& context, const std::u16string& path, std::u16string_view name,
                            bool folder, WIN32_FIND_DATAW& data, std::u16string_view destination = {});
