// A picture with alpha: the pixels of icons and image lists, and what
// resources decode to. Pixels are 0xAARRGGBB.
#pragma once

#include <platform/types.h>

#include "gdi/surface.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gdi {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;

    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// Whether a picture of this size may be made: positive, and at most 16
// million pixels, so that a bad size fails instead of exhausting memory.
inline bool SizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width * height <= 16LL * 1024 * 1024;
}

// Decodes PNG bytes; nothing when they are not a PNG image.
std::optional<Image> DecodePng(std::span<const BYTE> data);
// Nearest-neighbour scaling to a new size.
Image Scaled(const Image& image, int width, int height);
// The opaque picture of a surface's rectangle (clamped to the surface).
Image FromSurface(const Surface& surface, RECT area);
// Copies an image's colours into a surface, dropping alpha.
void ToSurface(const Image& image, Surface& surface);

class Canvas;
// Draws an image with its alpha at logical (x, y). `tint`, when given as
// 0x00RRGGBB with `tint_weight` out of 256, is mixed into every pixel.
void BlendImage(Canvas& canvas, const Image& image, RECT part, LONG x, LONG y, uint32_t tint = 0, int tint_weight = 0);

// The decoded image of a registered resource; `name` is an integer id.
std::optional<Image> LoadResourceImage(LPCWSTR type, LPCWSTR name);

}  // namespace gdi
