// Small rectangle helpers shared by the drawing code. Rectangles exclude
// their right and bottom edges.
#pragma once

#include <platform/types.h>

#include <algorithm>

namespace gdi {

inline bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

inline RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (IsEmpty(r)) return RECT{0, 0, 0, 0};
    return r;
}

// Coordinates are kept within this range, so that no arithmetic on them
// overflows whatever a caller passes.
constexpr LONG kCoordinateLimit = 1 << 27;

inline LONG Clamped(long long v) {
    return static_cast<LONG>(std::clamp<long long>(v, -kCoordinateLimit, kCoordinateLimit));
}

inline RECT Offset(const RECT& r, LONG dx, LONG dy) {
    return RECT{Clamped(static_cast<long long>(r.left) + dx), Clamped(static_cast<long long>(r.top) + dy),
                Clamped(static_cast<long long>(r.right) + dx), Clamped(static_cast<long long>(r.bottom) + dy)};
}

inline RECT Normalized(const RECT& r) {
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

inline bool Contains(const RECT& r, LONG x, LONG y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Bounding box of two rectangles; an empty one counts as nothing.
inline RECT Union(const RECT& a, const RECT& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

}  // namespace gdi
