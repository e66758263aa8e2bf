// Region arithmetic on lists of disjoint rectangles. Regions on this device
// hold a handful of rectangles, so plain pairwise work is enough.
#include "gdi/region.h"

#include "gdi/rect_math.h"

namespace gdi {

namespace {

// Appends `a` minus `b` (up to four rectangles) to `out`.
void SubtractRect(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    const RECT i = gdi::Intersect(a, b);
    if (IsEmpty(i)) {
        out.push_back(a);
        return;
    }
    // The strips above and below take the full width and the side pieces only the shared rows, so
    // no two overlap. Cutting {3,3,6,6} from {0,0,10,10} leaves areas of 30, 40, 9 and 12, which
    // is 100 - 9.
    if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
}

}  // namespace

Region::Region(const RECT& r) {
    if (!IsEmpty(r)) rects_.push_back(r);
}

// The caller must pass rectangles that do not overlap; only empty ones are dropped here. An
// overlap would be counted twice by Area.
Region::Region(std::vector<RECT> disjoint) {
    for (const RECT& r : disjoint)
        if (!IsEmpty(r)) rects_.push_back(r);
}

RECT Region::Box() const {
    // Union ignores an empty rectangle, so this start value does not pull the box towards the
    // origin.
    RECT box{0, 0, 0, 0};
    for (const RECT& r : rects_) box = Union(box, r);
    return box;
}

int Region::Kind() const {
    if (rects_.empty()) return 1;  // NULLREGION
    // The answer follows the number of pieces, not the shape: a plain rectangle stored as two
    // halves gives 3.
    return rects_.size() == 1 ? 2 : 3;
}

bool Region::Contains(LONG x, LONG y) const {
    for (const RECT& r : rects_)
        if (gdi::Contains(r, x, y)) return true;
    return false;
}

bool Region::Overlaps(const RECT& r) const {
    for (const RECT& own : rects_)
        if (!IsEmpty(gdi::Intersect(own, r))) return true;
    return false;
}

long long Region::Area() const {
    long long area = 0;
    for (const RECT& r : rects_) area += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    return area;
}

// Compares the covered points instead of the lists, because one shape can be split into rectangles
// in different ways.
bool Region::SameAs(const Region& other) const { return Subtracted(other).Empty() && other.Subtracted(*this).Empty(); }

void Region::Add(const RECT& r) {
    if (IsEmpty(r)) return;
    // Already covered by one piece: the common case of repeated invalidation.
    for (const RECT& have : rects_)
        if (have.left <= r.left && have.top <= r.top && have.right >= r.right && have.bottom >= r.bottom) return;
    // Each stored rectangle cuts away what it already covers, and only the rest is appended, which
    // keeps the list disjoint. Adding {5,0,15,10} to {0,0,10,10} stores just {10,0,15,10}.
    std::vector<RECT> pieces{r};
    for (const RECT& have : rects_) {
        std::vector<RECT> next;
        for (const RECT& p : pieces) SubtractRect(p, have, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Add(const Region& other) {
    // Adding a region to itself changes nothing, as each rectangle is found covered before any
    // insertion.
    for (const RECT& r : other.rects_) Add(r);
}

void Region::Subtract(const RECT& r) {
    if (IsEmpty(r) || rects_.empty()) return;
    std::vector<RECT> out;
    out.reserve(rects_.size() + 4);
    // One rectangle may become up to four, so the result is built separately and swapped in at the
    // end.
    for (const RECT& have : rects_) SubtractRect(have, r, out);
    rects_.swap(out);
}

void Region::Subtract(const Region& other) {
    for (const RECT& r : other.rects_) Subtract(r);
}

void Region::Intersect(const RECT& r) {
    std::vector<RECT> out;
    for (const RECT& have : rects_) {
        const RECT i = gdi::Intersect(have, r);
        if (!IsEmpty(i)) out.push_back(i);
    }
    rects_.swap(out);
}

void Region::Intersect(const Region& other) {
    std::vector<RECT> out;
    for (const RECT& a : rects_)
        for (const RECT& b : other.rects_) {
            // Overlaps of pairs taken from two disjoint lists are themselves disjoint, so they
            // need no further cutting.
            const RECT i = gdi::Intersect(a, b);
            if (!IsEmpty(i)) out.push_back(i);
        }
    rects_.swap(out);
}

void Region::Offset(LONG dx, LONG dy) {
    // Edges are clamped to the coordinate limit one by one, so a piece pushed against it can
    // shrink.
    for (RECT& r : rects_) r = gdi::Offset(r, dx, dy);
}

Region Region::Intersected(const RECT& r) const {
    Region out = *this;
    out.Intersect(r);
    return out;
}

Region Region::Intersected(const Region& other) const {
    Region out = *this;
    out.Intersect(other);
    return out;
}

Region Region::Subtracted(const RECT& r) const {
    Region out = *this;
    out.Subtract(r);
    return out;
}

Region Region::Subtracted(const Region& other) const {
    Region out = *this;
    out.Subtract(other);
    return out;
}

Region Region::United(const Region& other) const {
    Region out = *this;
    out.Add(other);
    return out;
}

Region Region::Xored(const Region& other) const {
    Region out = Subtracted(other);
    const Region extra = other.Subtracted(*this);
    // The two differences share no point, so they can be joined directly without the cutting that
    // Add does.
    out.rects_.insert(out.rects_.end(), extra.rects_.begin(), extra.rects_.end());
    return out;
}

}  // namespace gdi
