// Where the program lives on the device.
#pragma once

#include <string>

// The program's own folder, lower-cased, with its final backslash.
std::u16string ProgramFolder();
