// The button: push (and default push), check box, three-state box, radio
// button, group box and owner-drawn button.
#pragma once

#include <platform/gui.h>

namespace controls {

void RegisterButton();
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace controls
