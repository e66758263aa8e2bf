// The program's built-in 16 x 16 pictures, written one character a pixel:
// their placing into a pixel buffer at a whole-number scale, and a small PNG
// encoder that turns the buffer into a bitmap resource (24-bit RGB rows in
// uncompressed deflate blocks, which every PNG reader accepts).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

using PixelPicture = std::array<std::string_view, 16>;

// Paints `picture` at `scale` times its size into `pixels` (0x00RRGGBB, rows
// of `stride` pixels), with its top-left corner at column `left`. `shift`
// moves it that many picture pixels right and down; what it uncovers, and
// every character `colour` does not know, takes `colour`'s default.
template <class Palette>
void PaintPixelPicture(const PixelPicture& picture, int scale, int shift, Palette colour, std::span<uint32_t> pixels,
                       int stride, int left) {
    const int size = 16 * scale;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int px = x / scale - shift;
            const int py = y / scale - shift;
            const char c = (px >= 0 && py >= 0) ? picture[static_cast<size_t>(py)][static_cast<size_t>(px)] : '.';
            pixels[static_cast<size_t>(y * stride + left + x)] = colour(c);
        }
    }
}

// `pixels` holds width x height colours 0x00RRGGBB, row by row from the top.
std::vector<uint8_t> EncodePng(int width, int height, std::span<const uint32_t> pixels);
