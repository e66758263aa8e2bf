// What the Buttons page calls a key: the device's names for its direction
// pad, its action key and its application buttons, the code for any other.
#pragma once

#include <cstdint>
#include <string>

// "Up", "Action", "Button 1"...; the decimal code for a key without a name;
// empty for no key (0 or less).
std::u16string KeyName(int32_t code);
