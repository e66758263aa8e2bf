// A set of pixels held as non-overlapping rectangles: clip regions, HRGN, and
// the window system's visible and invalid areas. Rectangles exclude their
// right and bottom edges.
#pragma once

#include <platform/types.h>

#include <vector>

namespace gdi {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r);
    explicit Region(std::vector<RECT> disjoint);

    const std::vector<RECT>& Rects() const { return rects_; }
    bool Empty() const { return rects_.empty(); }
    RECT Box() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Kind() const;
    bool Contains(LONG x, LONG y) const;
    bool Overlaps(const RECT& r) const;
    // Number of pixels covered.
    long long Area() const;
    // Same set of pixels, whatever the rectangles.
    bool SameAs(const Region& other) const;

    // In place.
    void Clear() { rects_.clear(); }
    // Adds the pixels of `r` not yet in the set.
    void Add(const RECT& r);
    void Add(const Region& other);
    void Subtract(const RECT& r);
    void Subtract(const Region& other);
    // Keeps only the pixels also in `r` / `other`.
    void Intersect(const RECT& r);
    void Intersect(const Region& other);
    void Offset(LONG dx, LONG dy);

    // As new regions.
    Region Intersected(const Region& other) const;
    Region Intersected(const RECT& r) const;
    Region Subtracted(const Region& other) const;
    Region Subtracted(const RECT& r) const;
    Region United(const Region& other) const;
    Region Xored(const Region& other) const;

private:
    std::vector<RECT> rects_;
};

}  // namespace gdi
