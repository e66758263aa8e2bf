// The wait cursor: a ring of dots in the middle of the screen, drawn over a
// copy of the screen as the host presents it (the framebuffer itself stays
// the windows'), while the program has the wait cursor set.
#pragma once

#include "gdi/surface.h"

namespace device {

// The area the wait cursor covers on a screen of the given size.
RECT WaitCursorRect(int screenWidth, int screenHeight);
// Draws the wait cursor into `frame` when the program shows it; returns
// whether it drew.
bool DrawWaitCursorIfShown(gdi::Surface& frame);
// Draws it unconditionally.
void DrawWaitCursor(gdi::Surface& frame);

}  // namespace device
