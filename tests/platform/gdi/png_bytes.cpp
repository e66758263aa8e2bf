/*
 * Encodes 32-bit pixels as a PNG in memory through libpng's simplified write interface.
 */
#include "png_bytes.h"

#include <png.h>

std::vector<BYTE> EncodePng(int width, int height, const std::vector<uint32_t>& argb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // On a little-endian machine 0xAARRGGBB lies in memory as B, G, R, A.
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // With no buffer, this call only reports the size needed.
    png_image_write_to_memory(&image, nullptr, &size, 0, argb.data(), 0, nullptr);
    std::vector<BYTE> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, argb.data(), 0, nullptr);
    out.resize(size);
    return out;
}
