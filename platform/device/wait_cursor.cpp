// The wait cursor's picture: eight dots on a white disc with a dark rim,
// the handheld's busy sign, doubled at high resolution.
#include "device/wait_cursor.h"

#include "gui/pump.h"

#include <algorithm>
#include <cmath>

namespace device {

namespace {

// Paints the wait cursor straight into a surface's pixels from filled circles, in the middle and
// sized by the longer side. DrawWaitCursorIfShown asks the message pump's state first, while
// DrawWaitCursor paints regardless. WaitCursorRect repeats the same centre and radius, so the two
// must change together.
int ScaleOf(const gdi::Surface& s) { return std::max(s.width, s.height) >= 480 ? 2 : 1; }

void Disc(gdi::Surface& s, int cx, int cy, int r, uint32_t colour) {
    // The loops are cut to the surface, so a disc may hang over an edge of a small frame.
    for (int y = std::max(0, cy - r); y <= std::min(s.height - 1, cy + r); ++y) {
        for (int x = std::max(0, cx - r); x <= std::min(s.width - 1, cx + r); ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                s.pixels[static_cast<size_t>(y) * s.width + x] = colour;
        }
    }
}

}  // namespace

RECT WaitCursorRect(int w, int h) {
    const int k = std::max(w, h) >= 480 ? 2 : 1;
    const int r = 16 * k;
    // Right and bottom are exclusive, hence the extra 1: at width 240 the area is 104 to 137, 33
    // pixels for radius 16 and the centre.
    return RECT{w / 2 - r, h / 2 - r, w / 2 + r + 1, h / 2 + r + 1};
}

void DrawWaitCursor(gdi::Surface& frame) {
    if (frame.width <= 0 || frame.height <= 0) return;
    const int k = ScaleOf(frame);
    const int cx = frame.width / 2, cy = frame.height / 2;
    Disc(frame, cx, cy, 16 * k, 0x404040);
    // The smaller white disc covers all but the rim of the dark one, so the order matters.
    Disc(frame, cx, cy, 15 * k, 0xFFFFFF);
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979 / 4.0;
        const int x = cx + static_cast<int>(std::lround(10 * k * std::cos(a)));
        const int y = cy + static_cast<int>(std::lround(10 * k * std::sin(a)));
        // Fading dots give the ring its direction.
        const uint32_t level = static_cast<uint32_t>(0x20 + i * 0x18);
        // Blue stays full while red and green rise from 0x20 to 0xC8, so the dots pale from strong
        // blue towards white.
        Disc(frame, x, y, 2 * k, (level << 16) | (level << 8) | 0xFF);
    }
}

bool DrawWaitCursorIfShown(gdi::Surface& frame) {
    if (!gui::WaitCursorShown()) return false;
    DrawWaitCursor(frame);
    return true;
}

}  // namespace device
