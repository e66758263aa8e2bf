// A small bitmap in a memory context for pixel tests, with a way to read it
// back as a picture of characters. Reading back takes the bitmap's own
// pixels, whatever the context's clip: through the context, GetPixel
// answers CLR_INVALID outside the clip.
#pragma once

#include <platform/gdi.h>

#include <map>
#include <string>
#include <vector>

class MemoryDc {
public:
    MemoryDc(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~MemoryDc();
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The bitmap's pixel; CLR_INVALID outside the bitmap.
    COLORREF At(int x, int y) const;
    void Clear(COLORREF color);

    // One string per row; each pixel becomes its colour's character in
    // `legend`, or '?' for a colour not in it.
    std::vector<std::string> Picture(const std::map<COLORREF, char>& legend) const;
    // The bounding box of pixels that differ from `background`; empty when none.
    RECT Ink(COLORREF background) const;

private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// Picture rows joined with newlines, for readable failure messages.
std::string Joined(const std::vector<std::string>& rows);
