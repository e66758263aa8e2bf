// The box that waits for the user to press the key to assign: "Press the
// desired\nbutton...", no buttons. While it is up it takes the application
// buttons 193 to 207 from the shell as hot keys of its own, and every other
// key (the direction pad and the action key included) reaches it instead of
// moving the focus or closing it.
#pragma once

#include <platform/types.h>

// Shows the box modally over `owner` and returns the code of the first key
// pressed and released while it was up (a key already held when it opened
// does not count), or the application button's code; 0 when the box cannot
// be shown.
int CaptureKey(HWND owner);
