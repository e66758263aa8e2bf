// A set of pixels as non-overlapping rectangles: visible and invalid areas
// of windows. Rectangles exclude their right and bottom edges.
#pragma once

#include <platform/types.h>

#include <vector>

namespace gui {

bool RectEmpty(const RECT& r);
RECT RectIntersect(const RECT& a, const RECT& b);
RECT RectUnionBounds(const RECT& a, const RECT& b);
RECT RectOffset(RECT r, int dx, int dy);

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r) { Add(r); }

    bool Empty() const { return rects_.empty(); }
    const std::vector<RECT>& Rects() const { return rects_; }
    RECT Bounds() const;
    void Clear() { rects_.clear(); }

    // Adds the pixels of `r` not yet in the set.
    void Add(const RECT& r);
    void Add(const Region& other);
    // Removes the pixels of `r`.
    void Subtract(const RECT& r);
    void Subtract(const Region& other);
    // Keeps only the pixels inside `r`.
    void Intersect(const RECT& r);
    // Keeps only the pixels also in `other`.
    void Intersect(const Region& other);
    void Offset(int dx, int dy);
    bool Contains(int x, int y) const;
    // Number of pixels covered (tests).
    long long Area() const;

private:
    std::vector<RECT> rects_;
};

}  // namespace gui
