// The program's settings: plain process-wide variables named after their
// keys and holding their compiled-in defaults from program load. Every part of
// the program reads and writes them directly; the settings files mirror them.
//   config::  keys of "config.ini"
//   buttons:: keys of "buttons.ini" (button codes)
//   colors::  keys of "colors.ini" (colour references)
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings_table.h"

namespace settings_types {
using Bool = bool;
using Int = int32_t;
using String = std::u16string;
using Path = std::u16string;
using Dword = uint32_t;
}  // namespace settings_types

#define KARVO_NO_COMMENT(text)
#define KARVO_DECLARE_SETTING(type, key, value) inline settings_types::type key = value;

namespace config {
KARVO_CONFIG_SETTINGS(KARVO_NO_COMMENT, KARVO_DECLARE_SETTING)
}
namespace buttons {
KARVO_BUTTON_SETTINGS(KARVO_NO_COMMENT, KARVO_DECLARE_SETTING)
}
namespace colors {
KARVO_COLOR_SETTINGS(KARVO_NO_COMMENT, KARVO_DECLARE_SETTING)
}

#undef KARVO_DECLARE_SETTING
#undef KARVO_NO_COMMENT
