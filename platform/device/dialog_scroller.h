// Dialogs taller than the room they get scroll: a sheet's page above the
// input panel, a full-screen dialog on a landscape screen, a small dialog
// that the input panel would cover. A dialog whose controls reach below its
// client area shows a vertical scroll bar at its right edge and scrolls by a
// stylus drag on its background; the control that takes the focus is
// scrolled into view. A small centred dialog also moves up above the input
// panel, and shrinks to the room left when it is taller.
#pragma once

#include <platform/gui.h>

namespace device {

// Tests switch scrolling off to see what is out of reach without it; dialogs
// created meanwhile never scroll.
void EnableDialogScrolling(bool enabled);
// Follows `dialog` from now on (the dialog-created hook).
void AttachDialogScroller(HWND dialog);
// Leaves `dialog` alone again: a sheet's frame, whose pages scroll themselves.
void DetachDialogScroller(HWND dialog);
// Scrolls the dialogs that hold `control` until it is in view (the focus hook).
void ScrollIntoView(HWND control);
// How far the dialog is scrolled, in pixels; 0 for a dialog that is not.
int DialogScrollOffset(HWND dialog);
// Scrolls the dialog to `offset` pixels, clamped to what it holds.
void ScrollDialogTo(HWND dialog, int offset);
// The height the dialog's controls need, in pixels, scrolled or not.
int DialogContentHeight(HWND dialog);

}  // namespace device
