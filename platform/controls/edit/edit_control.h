// The edit control: one line of text with a caret and a selection, typed
// from keys and from the input panel (both arrive as WM_CHAR).
#pragma once

#include <platform/gui.h>

namespace controls {

void RegisterEdit();
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace controls
