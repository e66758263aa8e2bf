#include "gdi/stand_in_glyph.h"

#include <algorithm>

namespace gdi {

namespace {

// Hex digits of three columns by five rows, a row a byte, bit 2 leftmost.
constexpr uint8_t kDigits[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
};

}  // namespace

Glyph HexBoxGlyph(uint32_t value, int digits, int ascent, int bpp) {
    // One unit is a pixel of the digits: frame, padding and gaps are a unit
    // wide, a digit three units by five, the box nine units tall.
    const int unit = std::max(1, (ascent + 4) / 11);
    Glyph g;
    g.width = (digits * 4 + 3) * unit;
    g.height = 9 * unit;
    g.left = unit;
    g.top = g.height;
    g.advance = g.width + 2 * unit;
    g.coverage.assign(static_cast<size_t>(g.width) * g.height * bpp, 0);
    const auto ink = [&](int x, int y) {
        for (int k = 0; k < bpp; ++k) g.coverage[(static_cast<size_t>(y) * g.width + x) * bpp + k] = 255;
    };
    const auto block = [&](int ux, int uy) {
        for (int y = uy * unit; y < (uy + 1) * unit; ++y)
            for (int x = ux * unit; x < (ux + 1) * unit; ++x) ink(x, y);
    };
    const int units = g.width / unit;
    for (int u = 0; u < units; ++u) block(u, 0), block(u, 8);
    for (int u = 1; u < 8; ++u) block(0, u), block(units - 1, u);
    for (int d = 0; d < digits; ++d) {
        const uint32_t nibble = (value >> (4 * (digits - 1 - d))) & 0xF;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (kDigits[nibble][row] & (4 >> col)) block(2 + d * 4 + col, 2 + row);
    }
    return g;
}

}  // namespace gdi
