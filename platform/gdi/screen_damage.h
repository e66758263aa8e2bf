// Accumulates the bounding box of drawing on the screen (see TakeScreenDamage).
#pragma once

#include <platform/types.h>

namespace gdi {

// `r` is in screen pixels; an empty rectangle adds nothing.
void AddScreenDamage(const RECT& r);

}  // namespace gdi
