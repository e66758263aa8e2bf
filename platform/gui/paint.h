// Invalid regions and the search for the next window to paint.
#pragma once

#include "gui/window.h"

namespace gui {

// Adds `clientArea` (client coordinates) to the window's invalid region,
// clipped to what of the window is visible.
void AddInvalid(Window& w, Region clientArea, bool erase);
// Empties the window's invalid region.
void ClearInvalid(Window& w);
// Empties the invalid regions of the window and all its descendants.
void ClearInvalidTree(Window& w);
// The first visible window, front to back and parents before children, that
// has something to paint; `filter` limits the search to a window and its
// descendants. Null when there is none.
HWND NextWindowToPaint(HWND filter);
// Draws the window's border (the one-pixel frame of WS_BORDER windows).
void DrawFrame(Window& w);

}  // namespace gui
