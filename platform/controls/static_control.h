// The static control: a label (left, centred, right), an icon, or a frame.
#pragma once

#include <platform/gui.h>

namespace controls {

void RegisterStatic();
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A label that does not notify lets the stylus through to its parent (so a
// dialog can be dragged by its text): the message goes on in the parent's
// client coordinates.
void ForwardStylusToParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace controls
