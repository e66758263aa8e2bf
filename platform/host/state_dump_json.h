// The state dump: the screen, the time, the shell's modes, every window
// (front first, with its children) and what the program adds, as JSON.
#pragma once

#include <string>

namespace host {

std::string StateDumpJson();

}  // namespace host
