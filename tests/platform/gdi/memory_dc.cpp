/*
 * Gives tests a bitmap selected into a memory context, and reads its pixels from the bitmap's own
 * surface. The constructor fills the bitmap with one colour, tests draw through the context, and
 * Picture and Ink then scan the result through At.
 */
#include "memory_dc.h"

#include "gdi/gdi_object.h"

#include <algorithm>

// Initializers run in the order the members are declared, so dc_ must stay declared before bitmap_
// and old_, which use it.
MemoryDc::MemoryDc(int width, int height, COLORREF fill)
    : width_(width),
      height_(height),
      dc_(CreateCompatibleDC(nullptr)),
      bitmap_(CreateCompatibleBitmap(dc_, width, height)),
      old_(SelectObject(dc_, bitmap_)) {
    Clear(fill);
}

MemoryDc::~MemoryDc() {
    // A selected bitmap can't be deleted, so the former one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void MemoryDc::Clear(COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    const RECT all{0, 0, width_, height_};
    HRGN saved = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn gives 1 only when a clip region is set. That clip is lifted for the fill, so the
    // whole bitmap is cleared, and put back afterwards.
    const bool had_clip = GetClipRgn(dc_, saved) == 1;
    SelectClipRgn(dc_, nullptr);
    FillRect(dc_, &all, brush);
    if (had_clip) SelectClipRgn(dc_, saved);
    DeleteObject(saved);
    DeleteObject(brush);
}

COLORREF MemoryDc::At(int x, int y) const {
    const gdi::BitmapObject* b = gdi::FindBitmap(bitmap_);
    if (!b || x < 0 || y < 0 || x >= b->surface.width || y >= b->surface.height) return CLR_INVALID;
    return gdi::ToColorRef(b->surface.At(x, y));
}

std::vector<std::string> MemoryDc::Picture(const std::map<COLORREF, char>& legend) const {
    std::vector<std::string> rows;
    for (int y = 0; y < height_; ++y) {
        std::string row;
        for (int x = 0; x < width_; ++x) {
            const auto it = legend.find(At(x, y));
            row += it == legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

RECT MemoryDc::Ink(COLORREF background) const {
    RECT box{0, 0, 0, 0};
    bool any = false;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (At(x, y) == background) continue;
            // The first differing pixel seeds the box; starting from the zeros would hold left and
            // top at 0.
            if (!any) {
                box = RECT{x, y, x + 1, y + 1};
                any = true;
            }
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box;
}

std::string Joined(const std::vector<std::string>& rows) {
    std::string out = "\n";
    for (const std::string& r : rows) out += r + "\n";
    return out;
}
