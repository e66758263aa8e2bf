// The window system's visible and invalid areas use the drawing layer's
// region; these names keep the window code short.
#pragma once

#include "gdi/rect_math.h"
#include "gdi/region.h"

#include <platform/types.h>

namespace gui {

using gdi::Region;

inline bool RectEmpty(const RECT& r) { return gdi::IsEmpty(r); }
inline RECT RectIntersect(const RECT& a, const RECT& b) { return gdi::Intersect(a, b); }
inline RECT RectUnionBounds(const RECT& a, const RECT& b) { return gdi::Union(a, b); }
inline RECT RectOffset(const RECT& r, int dx, int dy) { return gdi::Offset(r, dx, dy); }

}  // namespace gui
