// Rectangles, lines and single pixels.
#include "gdi/canvas.h"
#include "gdi/gdi_object.h"
#include "gdi/pen_line.h"

#include <platform/kernel.h>

#include <algorithm>

using namespace gdi;

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* d = DcOrError(dc);
    if (!d || !rect) return 0;
    COLORREF color = 0;
    // FindBrush separates the two reasons for having no colour: a brush that exists but paints
    // nothing counts as success, while a handle that is no brush returns 0.
    if (!BrushColor(brush, color)) return FindBrush(brush) ? 1 : 0;
    Canvas canvas(*d);
    canvas.Fill(*rect, ToPixel(color));
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* d = DcOrError(dc);
    if (!d || !rect) return 0;
    COLORREF color = 0;
    if (!BrushColor(brush, color)) return FindBrush(brush) ? 1 : 0;
    const RECT r{Clamped(rect->left), Clamped(rect->top), Clamped(rect->right), Clamped(rect->bottom)};
    if (IsEmpty(r)) return 1;
    const uint32_t px = ToPixel(color);
    Canvas canvas(*d);
    // The two rows take the full width and the sides leave the corners out. For (0,0,10,5) the
    // rows are y 0 and y 4, and the sides run from y 1 to y 3.
    canvas.Fill(RECT{r.left, r.top, r.right, r.top + 1}, px);
    canvas.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, px);
    canvas.Fill(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, px);
    canvas.Fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, px);
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    DeviceContext* d = DcOrError(dc);
    if (!d || !rect) return FALSE;
    Canvas canvas(*d);
    // Flips the 24 colour bits and leaves the top byte alone, so a second call on the same
    // rectangle restores the pixels.
    canvas.Apply(*rect, [](uint32_t& p) { p ^= 0xFFFFFF; });
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    DeviceContext* d = DcOrError(dc);
    if (!d || !rect) return FALSE;
    const RECT r{Clamped(rect->left), Clamped(rect->top), Clamped(rect->right), Clamped(rect->bottom)};
    if (IsEmpty(r)) return TRUE;
    Canvas canvas(*d);
    auto dot = [&](LONG x, LONG y) {
        // The parity counts from the rectangle's own corner, not from the clip, so a partly
        // covered focus rectangle redrawn in pieces keeps one dot pattern. The visibility test
        // must come first, because the pixel write below has no bounds check.
        if (((x - r.left) + (y - r.top)) % 2 != 0 || !canvas.Visible(x, y)) return;
        const LONG tx = x + canvas.Origin().x;
        const LONG ty = y + canvas.Origin().y;
        canvas.Target().pixels[static_cast<size_t>(ty) * canvas.Target().width + tx] ^= 0xFFFFFF;
        canvas.Touch(RECT{tx, ty, tx + 1, ty + 1});
    };
    // Each outline pixel once, so that drawing twice restores the screen;
    // only the part that can be visible is walked.
    const RECT box = d->LogicalClip().Box();
    const RECT span = Intersect(RECT{r.left, r.top, r.right, r.bottom}, box);
    if (IsEmpty(span)) return TRUE;
    for (LONG x = span.left; x < span.right; ++x) {
        dot(x, r.top);
        // In a rectangle one pixel high both rows are the same, and a second XOR would undo the
        // first.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    // The corners belong to the loop above, so the sides start one row down and stop one row
    // early.
    for (LONG y = std::max(r.top + 1, span.top); y < std::min(r.bottom - 1, span.bottom); ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
    return TRUE;
}

// With a pen, (0,0,10,10) fills pixels 1 to 8 each way and strokes the outline on 0 and 9; without
// one it fills 0 to 8.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* d = DcOrError(dc);
    if (!d) return FALSE;
    const RECT r = Normalized(RECT{Clamped(left), Clamped(top), Clamped(right), Clamped(bottom)});
    const PenObject* pen = FindPen(d->State().pen);
    const bool no_pen = !pen || pen->style == PS_NULL;
    Canvas canvas(*d);
    COLORREF fill = 0;
    if (BrushColor(d->State().brush, fill)) {
        // Without a pen the filled area is one pixel smaller each way.
        const RECT inside = no_pen ? RECT{r.left, r.top, r.right - 1, r.bottom - 1}
                                   : RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        canvas.Fill(inside, ToPixel(fill));
    }
    if (!no_pen && !IsEmpty(r)) {
        const POINT corners[] = {{r.left, r.top},
                                 {r.right - 1, r.top},
                                 {r.right - 1, r.bottom - 1},
                                 {r.left, r.bottom - 1},
                                 {r.left, r.top}};
        // Reset once for the whole outline, not at each side.
        d->dash_phase = 0;
        if (r.right - r.left == 1 || r.bottom - r.top == 1) {
            // A one-pixel-thin rectangle is a single line including both ends.
            StrokeLine(
                *d, canvas, corners[0],
                POINT{r.right - 1 + (r.bottom - r.top == 1 ? 1 : 0), r.bottom - 1 + (r.bottom - r.top == 1 ? 0 : 1)});
        } else {
            for (int i = 0; i < 4; ++i) StrokeLine(*d, canvas, corners[i], corners[i + 1]);
        }
    }
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    DeviceContext* d = DcOrError(dc);
    if (!d) return FALSE;
    if (previous) *previous = d->State().position;
    d->State().position = POINT{x, y};
    // LineTo does not reset the phase, so only a move starts the dash pattern afresh.
    d->dash_phase = 0;
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    DeviceContext* d = DcOrError(dc);
    if (!d) return FALSE;
    {
        Canvas canvas(*d);
        StrokeLine(*d, canvas, d->State().position, POINT{x, y});
    }
    d->State().position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
    DeviceContext* d = DcOrError(dc);
    if (!d || !points || count < 2) return FALSE;
    Canvas canvas(*d);
    // The caller's phase is put back at the end, so a polyline between two LineTo calls does not
    // disturb their dashes. The current position is not used or changed here.
    const int phase = d->dash_phase;
    d->dash_phase = 0;
    for (int i = 1; i < count; ++i) StrokeLine(*d, canvas, points[i - 1], points[i]);
    d->dash_phase = phase;
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    DeviceContext* d = DcOrError(dc);
    if (!d) return CLR_INVALID;
    Canvas canvas(*d);
    if (!canvas.Visible(x, y)) return CLR_INVALID;
    canvas.Plot(x, y, ToPixel(color));
    // This is the colour asked for without its top byte, not a value read back from the surface.
    return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    DeviceContext* d = DcOrError(dc);
    if (!d) return CLR_INVALID;
    Canvas canvas(*d);
    // Surface::At does no range check, so this test must come before the read.
    if (!canvas.Visible(x, y)) return CLR_INVALID;
    const Surface& s = canvas.Target();
    return ToColorRef(s.At(x + canvas.Origin().x, y + canvas.Origin().y));
}
