// The scroll bar control: arrows, track and thumb; it reports every move to
// its parent with WM_VSCROLL or WM_HSCROLL and leaves the position to it.
#pragma once

#include "controls/scroll/scroll_model.h"

#include <platform/gui.h>

namespace controls {

void RegisterScrollBar();
LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Draws a bar (arrows, track, thumb) as the control and the lists show it.
void PaintScrollBar(HDC dc, const RECT& bar, bool vertical, const ScrollModel& model, const RECT* thumbOverride,
                    bool enabled);

}  // namespace controls
