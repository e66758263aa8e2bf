/*
 * Converts between PNG data, surfaces and 0xAARRGGBB images, and blends such images onto a canvas.
 * A resource id is looked up by LoadResourceImage, whose bytes go through DecodePng; failure at
 * either stage comes back as an empty optional. Icons and image lists hold the resulting images,
 * resize them with Scaled and draw them with BlendImage. Surfaces carry no alpha, so FromSurface
 * adds full opacity and ToSurface strips it.
 */
#include "gdi/image.h"

#include "gdi/canvas.h"

#include <platform/resource_registry.h>

#include <png.h>

#include <bit>

namespace gdi {

std::optional<Image> DecodePng(std::span<const BYTE> data) {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) return std::nullopt;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return std::nullopt;
    // BGRA bytes read as little-endian 32-bit words are 0xAARRGGBB.
    png.format = PNG_FORMAT_BGRA;
    Image image;
    // The size comes from the PNG header and is checked before the pixel buffer is allocated.
    // Reading has already begun, so leaving here must release libpng's state.
    if (!SizeAllowed(png.width, png.height)) {
        png_image_free(&png);
        return std::nullopt;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.argb.resize(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&png, nullptr, image.argb.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    if constexpr (std::endian::native == std::endian::big) {
        // On a big-endian machine the bytes B, G, R, A load as 0xBBGGRRAA; the swap restores
        // 0xAARRGGBB.
        for (uint32_t& p : image.argb) p = __builtin_bswap32(p);
    }
    return image;
}

Image Scaled(const Image& image, int width, int height) {
    if (width == image.width && height == image.height) return image;
    Image out;
    out.width = width;
    out.height = height;
    out.argb.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Because y is below height, the result stays below image.height: going from 16 rows to
        // 32, row 31 reads 31 * 16 / 32 = 15. The wide type keeps the product from overflowing.
        const int sy = static_cast<int>(static_cast<long long>(y) * image.height / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * image.width / width);
            out.argb[static_cast<size_t>(y) * width + x] = image.At(sx, sy);
        }
    }
    return out;
}

Image FromSurface(const Surface& surface, RECT area) {
    // Clamping first keeps the reads below within the surface; an area wholly outside gives a 0 x
    // 0 image.
    area = Intersect(area, RECT{0, 0, surface.width, surface.height});
    Image image;
    image.width = area.right - area.left;
    image.height = area.bottom - area.top;
    image.argb.reserve(static_cast<size_t>(image.width) * image.height);
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) image.argb.push_back(0xFF000000u | surface.At(x, y));
    return image;
}

void ToSurface(const Image& image, Surface& surface) {
    surface.Resize(image.width, image.height);
    for (size_t i = 0; i < image.argb.size(); ++i) surface.pixels[i] = image.argb[i] & 0xFFFFFF;
}

namespace {

inline uint32_t MixChannel(uint32_t src, uint32_t dst, uint32_t a) {
    // Divides by 255 with rounding, using shifts only. For src 200, dst 100 and a 128, x is 38428
    // and the result is (38428 + 150) >> 8 = 150.
    const uint32_t x = src * a + dst * (255 - a) + 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Mix(uint32_t src, uint32_t dst, uint32_t a) {
    return (MixChannel(src >> 16 & 0xFF, dst >> 16 & 0xFF, a) << 16) |
           (MixChannel(src >> 8 & 0xFF, dst >> 8 & 0xFF, a) << 8) | MixChannel(src & 0xFF, dst & 0xFF, a);
}

}  // namespace

void BlendImage(Canvas& canvas, const Image& image, RECT part, LONG x, LONG y, uint32_t tint, int tint_weight) {
    part = Intersect(part, RECT{0, 0, image.width, image.height});
    // ox and oy turn a surface position into an image position by subtraction. With origin 10, x 5
    // and part.left 2, ox is 13, so image column 2 lands on surface column 15.
    const LONG ox = canvas.Origin().x + x - part.left;
    const LONG oy = canvas.Origin().y + y - part.top;
    const RECT box = Offset(part, ox, oy);
    Surface& s = canvas.Target();
    // Rescales the weight from 256ths to the 255ths Mix expects: 128 becomes 127, and 256 becomes
    // 255.
    const uint32_t tint_a = static_cast<uint32_t>(tint_weight * 255 / 256);
    // The clip rectangles must lie within the surface, as rows are written directly, and must not
    // overlap, or translucent pixels would be blended twice.
    for (const RECT& c : canvas.Clip()) {
        const RECT r = Intersect(box, c);
        if (IsEmpty(r)) continue;
        for (LONG ty = r.top; ty < r.bottom; ++ty) {
            uint32_t* row = s.pixels.data() + static_cast<size_t>(ty) * s.width;
            for (LONG tx = r.left; tx < r.right; ++tx) {
                const uint32_t p = image.At(tx - ox, ty - oy);
                const uint32_t a = p >> 24;
                if (a == 0) continue;
                uint32_t color = p & 0xFFFFFF;
                // Tinting changes the colour before alpha is applied, so the image's outline and
                // coverage stay the same.
                if (tint_weight > 0) color = Mix(tint, color, tint_a);
                row[tx] = a == 255 ? color : Mix(color, row[tx], a);
            }
        }
        canvas.Touch(r);
    }
}

std::optional<Image> LoadResourceImage(LPCWSTR type, LPCWSTR name) {
    // The pointer can be read as a number only after this test; string names yield nothing.
    if (!IS_INTRESOURCE(name)) return std::nullopt;
    const auto data = platform::FindRegisteredResource(type, LOWORD(reinterpret_cast<ULONG_PTR>(name)));
    if (!data) return std::nullopt;
    return DecodePng(*data);
}

}  // namespace gdi
