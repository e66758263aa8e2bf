/*
 * Draws one straight segment with the selected pen, leaving out the end pixel so that the next
 * segment of a chain can start there without painting it twice. Solid horizontal and vertical
 * lines of width 1 become a single fill; the rest are stepped pixel by pixel with integer error
 * terms. The dash position lives in the device context, so a pattern continues from one call to
 * the next.
 */
#include "gdi/pen_line.h"

#include "gdi/gdi_object.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {

void StrokeLine(DeviceContext& dc, Canvas& canvas, POINT a, POINT b) {
    const PenObject* pen = FindPen(dc.State().pen);
    if (!pen || pen->style == PS_NULL) return;
    // Lines live in 16-bit coordinates, which also bounds the work per line.
    auto clamp16 = [](LONG v) { return std::clamp<LONG>(v, -32768, 32767); };
    a = POINT{clamp16(a.x), clamp16(a.y)};
    b = POINT{clamp16(b.x), clamp16(b.y)};
    const uint32_t color = ToPixel(pen->color);
    const LONG dx = std::labs(b.x - a.x);
    const LONG dy = std::labs(b.y - a.y);
    const LONG steps = dx > dy ? dx : dy;
    if (steps == 0) return;
    const int width = pen->width;
    // Dashes exist for width 1 only; wider pens draw solid, as on the handheld.
    const bool dashed = pen->style == PS_DASH && width == 1;

    if (!dashed && width == 1 && (dx == 0 || dy == 0)) {
        // Rectangles exclude their right edge, so a leftward line is shifted by one: from x 5 to 2
        // it fills 3 up to 6, painting 5, 4 and 3.
        const RECT r = dy == 0 ? RECT{a.x < b.x ? a.x : b.x + 1, a.y, a.x < b.x ? b.x : a.x + 1, a.y + 1}
                               : RECT{a.x, a.y < b.y ? a.y : b.y + 1, a.x + 1, a.y < b.y ? b.y : a.y + 1};
        canvas.Fill(r, color);
        return;
    }

    const bool opaque_gaps = dc.State().bk_mode == OPAQUE;
    const uint32_t gap_color = ToPixel(dc.State().bk_color);
    const LONG sx = b.x > a.x ? 1 : -1;
    const LONG sy = b.y > a.y ? 1 : -1;
    LONG x = a.x;
    LONG y = a.y;
    const bool x_major = dx >= dy;
    // The minor axis moves when err is positive. For dx 4 and dy 2, err starts at 0 and the pixels
    // are (0,0), (1,0), (2,1), (3,1).
    LONG err = x_major ? 2 * dy - dx : 2 * dx - dy;
    for (LONG i = 0; i < steps; ++i) {
        if (dashed) {
            const bool on = dc.dash_phase % (kDashOn + kDashOff) < kDashOn;
            // The phase advances over gaps too, even when a transparent background leaves them
            // unpainted.
            dc.dash_phase = (dc.dash_phase + 1) % (kDashOn + kDashOff);
            if (on) canvas.Plot(x, y, color);
            else if (opaque_gaps) canvas.Plot(x, y, gap_color);
        } else if (width == 1) {
            canvas.Plot(x, y, color);
        } else {
            // A square is stamped at each step: width 3 covers x - 1 to x + 1, width 4 covers x -
            // 2 to x + 1.
            const LONG half = width / 2;
            canvas.Fill(RECT{x - half, y - half, x - half + width, y - half + width}, color);
        }
        if (x_major) {
            if (err > 0) {
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
            x += sx;
        } else {
            if (err > 0) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
            y += sy;
        }
    }
}

}  // namespace gdi
