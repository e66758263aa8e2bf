// The up-down control: two arrow buttons that step a number within a range,
// usually shown in a buddy edit field beside it.
#pragma once

#include <platform/gui.h>

namespace controls {

void RegisterUpDown();
LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace controls
