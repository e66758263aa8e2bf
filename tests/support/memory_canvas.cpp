// Memory canvases for drawing tests.
#include "support/memory_canvas.h"

#include <algorithm>

namespace karvo_test {
namespace {

// The box of pixels inside `within` for which `hit` holds; empty when none.
template <typename Hit>
RECT BoxOf(const Canvas& c, RECT within, Hit hit) {
    // The box starts inside out, so the first hit sets all four edges. Within {0, 0, 10, 10} it
    // starts as {10, 10, 0, 0}, and a single hit at (5, 7) turns it into {5, 7, 6, 8}.
    RECT box{within.right, within.bottom, within.left, within.top};
    // The search is clipped to the canvas. GetPixel answers CLR_INVALID outside the bitmap, which
    // a test for "not this colour" would take for ink.
    for (int y = std::max(0, int(within.top)); y < std::min(c.height(), int(within.bottom)); ++y)
        for (int x = std::max(0, int(within.left)); x < std::min(c.width(), int(within.right)); ++x)
            if (hit(c.At(x, y))) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // Right and bottom are exclusive, as in other RECTs, hence the one added to the
                // pixel's position.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    // With no hit the box is still inside out and is turned into the all-zero rectangle.
    return box.right <= box.left || box.bottom <= box.top ? RECT{} : box;
}

}  // namespace

Canvas::Canvas(int width, int height, COLORREF fill)
    : width_(width),
      height_(height),
      dc_(CreateCompatibleDC(nullptr)),
      bitmap_(CreateCompatibleBitmap(dc_, width, height)),
      old_(SelectObject(dc_, bitmap_)) {
    const HBRUSH brush = CreateSolidBrush(fill);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

Canvas::~Canvas() {
    // The bitmap must be out of the context before it is deleted, since GDI does not delete a
    // bitmap that is still selected.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

RECT Canvas::InkOf(COLORREF colour, RECT within) const {
    return BoxOf(*this, within, [colour](COLORREF c) { return c == colour; });
}

RECT Canvas::InkOtherThan(COLORREF colour, RECT within) const {
    return BoxOf(*this, within, [colour](COLORREF c) { return c != colour; });
}

int Canvas::CountOf(COLORREF colour, RECT within) const {
    int n = 0;
    for (int y = std::max(0, int(within.top)); y < std::min(height_, int(within.bottom)); ++y)
        for (int x = std::max(0, int(within.left)); x < std::min(width_, int(within.right)); ++x)
            n += At(x, y) == colour ? 1 : 0;
    return n;
}

bool Canvas::SameAs(const Canvas& other) const {
    // Sizes are compared first, so the loop reads both canvases only at positions they share.
    if (other.width_ != width_ || other.height_ != height_) return false;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y) != other.At(x, y)) return false;
    return true;
}

bool Canvas::Save(const std::string& file) const { return WritePng(file, Picture()); }

}  // namespace karvo_test
