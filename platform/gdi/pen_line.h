// Drawing with the selected pen: lines that exclude their end point, with
// the dash pattern carried along a chain of segments.
#pragma once

#include "gdi/canvas.h"

namespace gdi {

// PS_DASH: this many pixels on, then this many off.
constexpr int kDashOn = 3;
constexpr int kDashOff = 3;

// Draws from `a` to `b` without `b` in the context's pen; the dash phase of
// `dc` runs on.
void StrokeLine(DeviceContext& dc, Canvas& canvas, POINT a, POINT b);

}  // namespace gdi
