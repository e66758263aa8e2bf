// The device a person gets when they start the emulator without --root: a
// folder in their data directory, made on first start from data/.
#pragma once

#include <string>

namespace host {

struct DeviceFolders {
    std::string root;  // host folder of the device root
    std::string card;  // host folder of the default storage card
};

// The default device's folders; creates them from `dataDir` when missing.
// Returns false (with a message on stderr) when they cannot be made.
bool PrepareDefaultDevice(const std::string& dataDir, DeviceFolders& out);

// Gives a device root that lacks the program folder the program folder from
// `dataDir` ("\Program Files\Karvo\" with its colour schemes and help file).
bool ProvideProgramFolder(const std::string& deviceRoot, const std::string& dataDir);

}  // namespace host
