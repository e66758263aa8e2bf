// The embedded device's own settings: "device.ini" beside the device, one
// "key = value" a line, "#" starting a comment. They configure the device
// the way its options do, never the program.
#pragma once

#include <string>

namespace host {

struct DeviceSettings {
    bool hostCards = false;  // host_cards: the home folder and removable media as cards
};

// The settings in `file`; a missing file or an unknown line leaves the
// defaults (an unknown line is reported on stderr, once per line).
DeviceSettings ReadDeviceSettings(const std::string& file);

}  // namespace host
