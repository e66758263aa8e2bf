// A device whose program folder holds the help file of a new device.
#pragma once

#include "support/temp_device.h"

#include <platform/device_setup.h>

#include <fstream>
#include <sstream>
#include <string>

inline std::string HelpFileText() {
    std::ifstream in(std::string(KARVO_SOURCE_DIR) + "/data/program/KRV.htm", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void InstallHelpFile(const karvo_test::TempDevice& device) {
    device.MakeHostDir("Program Files");
    device.MakeHostDir("Program Files/Karvo");
    device.WriteHostFile("Program Files/Karvo/KRV.htm", HelpFileText());
    platform::SetModuleFileName(u"\\Program Files\\Karvo\\Karvo.exe");
}
