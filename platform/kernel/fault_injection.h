// Test-driven failures of kernel calls (platform::InjectFault and friends).
#pragma once

#include <platform/types.h>

#include <optional>

namespace kernel {

// Counts one call of `function`. When an injected fault falls due, sets the
// last error to its code and returns true: the caller then fails at once.
bool FaultDue(const char* function);

// Counts one WriteFile call for short writes; returns the byte limit when a
// short write falls due.
std::optional<DWORD> ShortWriteDue();

}  // namespace kernel
