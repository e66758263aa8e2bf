// Tool tips: a small note that appears when the stylus rests on a tool (a
// window or a rectangle of one), from stylus messages the owner relays or,
// with TTF_SUBCLASS, that the tool window passes on by itself.
#pragma once

#include <platform/gui.h>

namespace controls {

void RegisterToolTips();
LRESULT ToolTipsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace controls
