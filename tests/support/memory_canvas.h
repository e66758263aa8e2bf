// A memory context with a bitmap of its own, for drawing tests: draw into
// dc(), then read pixels back, find where a colour was drawn, or take the
// picture for a reference-image check.
#pragma once

#include "support/reference_image.h"

#include <platform/api.h>

#include <string>

namespace karvo_test {

class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(1, 2, 3));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
    // The bounding box of pixels of `colour` inside `within`; empty when none.
    RECT InkOf(COLORREF colour, RECT within) const;
    // The box of pixels that are not `colour` inside `within`.
    RECT InkOtherThan(COLORREF colour, RECT within) const;
    int CountOf(COLORREF colour, RECT within) const;
    bool SameAs(const Canvas& other) const;
    // The canvas as a picture, and written as a PNG file.
    Image Picture() const { return DcImage(dc_, width_, height_); }
    bool Save(const std::string& file) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

}  // namespace karvo_test
