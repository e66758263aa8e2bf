// Making one folder, asking on failure (Retry and Cancel for every code).
#pragma once

#include "fileops/operation_control.h"

#include <string_view>

// Creates the folder at the full device path `path`; true on success. A
// name the user typed that no folder can take (`nameValid` false) fails as
// the platform's invalid-name error without touching the disk.
bool CreateFolder(OperationControl_c& control, std::u16string_view path, bool nameValid = true);
