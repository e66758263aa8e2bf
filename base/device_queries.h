// What the program asks the device in one call each: the screen density it
// lays itself out for, a clock in seconds for pacing stepped work, and the
// device's own words for an error code.
#pragma once

#include <platform/types.h>

#include <string>

// The system's text for an error code without its final line feed.
std::u16string SystemErrorText(DWORD code);

// Which of the two screen densities the program lays itself out for.
// True on screens of 480 pixels or more on their longer side.
bool IsHighResolution();

// The device's performance counter in seconds: for pacing work that runs in
// steps (a wait cursor after a second, a callback once a second).
double SecondsNow();
