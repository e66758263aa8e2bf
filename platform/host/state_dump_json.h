// The state dump: the screen, the time, the shell's modes, every window
// (front first, with its children) and the program's panes, as JSON.
#pragma once

#include <string>

namespace host {

std::string StateDumpJson();

}  // namespace host
