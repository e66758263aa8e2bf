// Where the emulator finds what a new device gets (data/).
#pragma once

#include <string>

namespace host {

// The installed data folder when the running program is an installed one
// (`fromProgram`, relative to the program's own folder, holds a "program"
// folder), else `builtIn`, the source tree's data/ the build was made from.
std::string DataFolder(const std::string& fromProgram, const std::string& builtIn);

}  // namespace host
