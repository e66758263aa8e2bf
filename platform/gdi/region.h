// A set of pixels held as non-overlapping rectangles: clip regions and HRGN.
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

    Region Intersected(const Region& other) const;
    Region Intersected(const RECT& r) const;
    Region Subtracted(const Region& other) const;
    Region Subtracted(const RECT& r) const;
    Region United(const Region& other) const;
    Region Xored(const Region& other) const;
    void Offset(LONG dx, LONG dy);
    // Same set of pixels, whatever the rectangles.
    bool SameAs(const Region& other) const;

private:
    std::vector<RECT> rects_;
};

}  // namespace gdi
