// The emulator's whole run: options, the device, the screen, the program.
#pragma once

#include <string>

namespace host {

// Returns the process exit code. `dataDir` holds what a new device gets.
int RunHost(int argc, char** argv, const std::string& dataDir);

}  // namespace host
