// The device's own words for an error code.
#pragma once

#include <platform/types.h>

#include <string>

// The system's text for an error code without its final line feed.
std::u16string SystemErrorText(DWORD code);
