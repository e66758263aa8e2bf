/*
 * Rectangle arithmetic, and a pixel set built on it as a list of rectangles. Adding and
 * subtracting cut rectangles into bands through one shared helper, so the stored pieces never
 * overlap. Area relies on that when it simply sums the pieces, and so does Intersect, whose
 * results stay disjoint without further checks. The pieces are never merged again, so their number
 * depends on the order of the calls, while the pixels covered do not.
 */
#include "gui/region.h"

#include <algorithm>

namespace gui {

bool RectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT RectIntersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Disjoint inputs give an inverted rectangle here; callers get one plain empty value instead.
    if (RectEmpty(r)) return RECT{0, 0, 0, 0};
    return r;
}

RECT RectUnionBounds(const RECT& a, const RECT& b) {
    // An empty side is ignored rather than stretched to, which lets Bounds start from a zero
    // rectangle without pulling in the origin.
    if (RectEmpty(a)) return b;
    if (RectEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT RectOffset(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

namespace {

// Appends the parts of `a` outside `b` (at most four bands).
void SubtractInto(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    // For example {0,0,10,10} minus {2,3,5,6} leaves {0,0,10,3}, {0,3,2,6}, {5,3,10,6} and
    // {0,6,10,10}: 91 pixels, 9 fewer than before. The top and bottom bands take the full width
    // and the side bands only the height of the overlap, so no two bands share a pixel.
    const RECT i = RectIntersect(a, b);
    if (RectEmpty(i)) {
        out.push_back(a);
        return;
    }
    if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
    if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
    if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
}

}  // namespace

RECT Region::Bounds() const {
    RECT b{0, 0, 0, 0};
    for (const RECT& r : rects_) b = RectUnionBounds(b, r);
    return b;
}

void Region::Add(const RECT& r) {
    if (RectEmpty(r)) return;
    // Fast path: already covered by one piece.
    for (const RECT& have : rects_) {
        if (have.left <= r.left && have.top <= r.top && have.right >= r.right && have.bottom >= r.bottom) return;
    }
    // What is left of `r` after each stored piece is cut away; only this uncovered rest is
    // appended, which keeps the list free of overlaps.
    std::vector<RECT> pieces{r};
    for (const RECT& have : rects_) {
        std::vector<RECT> next;
        for (const RECT& p : pieces) SubtractInto(p, have, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Add(const Region& other) {
    for (const RECT& r : other.rects_) Add(r);
}

void Region::Subtract(const RECT& r) {
    if (RectEmpty(r) || rects_.empty()) return;
    std::vector<RECT> out;
    out.reserve(rects_.size() + 4);
    for (const RECT& have : rects_) SubtractInto(have, r, out);
    rects_.swap(out);
}

void Region::Subtract(const Region& other) {
    for (const RECT& r : other.rects_) Subtract(r);
}

void Region::Intersect(const RECT& r) {
    std::vector<RECT> out;
    for (const RECT& have : rects_) {
        const RECT i = RectIntersect(have, r);
        if (!RectEmpty(i)) out.push_back(i);
    }
    rects_.swap(out);
}

void Region::Intersect(const Region& other) {
    std::vector<RECT> out;
    for (const RECT& a : rects_) {
        for (const RECT& b : other.rects_) {
            const RECT i = RectIntersect(a, b);
            if (!RectEmpty(i)) out.push_back(i);
        }
    }
    rects_.swap(out);
}

void Region::Offset(int dx, int dy) {
    for (RECT& r : rects_) r = RectOffset(r, dx, dy);
}

bool Region::Contains(int x, int y) const {
    for (const RECT& r : rects_) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
}

long long Region::Area() const {
    long long a = 0;
    // Widened before the multiplication, so the product is formed in 64 bits.
    for (const RECT& r : rects_) a += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    return a;
}

}  // namespace gui
