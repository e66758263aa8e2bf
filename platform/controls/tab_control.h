// The tab control: a row of tabs (at the bottom with TCS_BOTTOM, as the
// handheld's property sheets have them); a tap or the arrow keys change the
// current tab with TCN_SELCHANGING (which may refuse) and TCN_SELCHANGE.
#pragma once

#include <platform/gui.h>

namespace controls {

void RegisterTabControl();
LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace controls
