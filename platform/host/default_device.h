// The device a person gets when they start the emulator without --root: a
// folder in their data directory, made on first start from data/.
#pragma once

#include <string>
#include <string_view>

namespace host {

struct DeviceFolders {
    std::string root;      // host folder of the device root
    std::string card;      // host folder of the default storage card
    std::string settings;  // the device's own settings file ("device.ini"; may be missing)
};

// The default device's folders; creates them from `dataDir` when missing.
// Returns false (with a message on stderr) when they cannot be made.
bool PrepareDefaultDevice(const std::string& dataDir, DeviceFolders& out);

// Gives the mounted device every folder and file of the program folder in
// `dataDir` ("program/": colour schemes and help file) that its folder
// `programFolder` (a device path ending with a backslash) lacks. It works
// through the device's own calls, so names are found in any case and links
// never lead out of the device; each file is written under a temporary name
// and renamed into place, so a start stopped half-way is completed by the
// next. False, with a one-line reason, when something could not be made.
bool ProvideProgramFolder(std::u16string_view programFolder, const std::string& dataDir, std::string& error);

}  // namespace host
