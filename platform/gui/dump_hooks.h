// The hooks through which window classes, the shell and the program add to
// the state dump. They live in the window system, so that every area above
// it can register one; the host reads them when it writes the dump.
#pragma once

#include <platform/state_dump.h>

#include <string_view>
#include <vector>

namespace gui {

// The hook registered for a window class (names compare without case), or
// null when the class has none.
const platform::WindowDumpHook* WindowDumpHookFor(std::u16string_view className);
// What the program adds: an empty object without a provider.
platform::DumpValue DumpedProgramState();
// The shell's modes; all off without a provider.
platform::ShellDumpState DumpedShellState();

}  // namespace gui
