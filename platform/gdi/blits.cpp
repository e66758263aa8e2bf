// Block transfers: raster operations, stretching and key-colour transparency.
#include "gdi/canvas.h"
#include "gdi/gdi_object.h"

#include <platform/kernel.h>

#include <cstring>
#include <vector>

using namespace gdi;

namespace {

// The ternary raster operation: every result bit is looked up from the
// pattern, source and destination bits.
inline uint32_t Rop3(uint32_t rop, uint32_t p, uint32_t s, uint32_t d) {
    // Bit i of the code is the result where pattern, source and destination bits spell i as 4, 2
    // and 1. 0xCC has bits 2, 3, 6 and 7 set, just those with the source bit, so it copies the
    // source; 0x88 has 3 and 7, source and destination. The final mask clears the top byte, which
    // the inversions may have set.
    uint32_t r = 0;
    for (uint32_t i = 0; i < 8; ++i)
        if (rop & (1u << i)) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return r & 0xFFFFFF;
}

// Compares the table entries that differ only in the source bit, which lie two apart; any
// difference means the source matters. 0xCC gives 0x33, so it does, while 0xF0 gives 0.
bool UsesSource(uint32_t rop3) { return (((rop3 >> 2) ^ rop3) & 0x33) != 0; }
// The same test for the pattern bit, whose entries lie four apart: 0xF0 gives 0x0F and 0xCC gives
// 0.
bool UsesPattern(uint32_t rop3) { return (((rop3 >> 4) ^ rop3) & 0x0F) != 0; }

// Where a blit reads from: a surface and the offset of logical (0,0) in it.
struct Source {
    // Stays null when a handle is neither a device context nor a bitmap, which callers test before
    // Transfer.
    const Surface* surface = nullptr;
    POINT origin{0, 0};
};

Source SourceOf(HANDLE handle) {
    // A context brings its own origin, so source coordinates are logical there; a bare bitmap
    // counts from its top left corner.
    if (DeviceContext* d = FindDc(reinterpret_cast<HDC>(handle))) return Source{&d->Target(), d->Origin()};
    if (BitmapObject* b = FindBitmap(reinterpret_cast<HGDIOBJ>(handle))) return Source{&b->surface, POINT{0, 0}};
    return Source{};
}

// Runs `put(dest pixel&, source pixel)` over the destination rectangle, with
// the source sampled nearest-neighbour from its rectangle; source pixels
// outside the source surface are skipped. A source that is the destination
// surface is read from a copy, so overlapping moves are exact.
template <typename Put>
void Transfer(Canvas& canvas, RECT dest, const Source& src, RECT from, Put put) {
    const LONG dw = dest.right - dest.left;
    const LONG dh = dest.bottom - dest.top;
    const LONG sw = from.right - from.left;
    const LONG sh = from.bottom - from.top;
    // Empty rectangles draw nothing, which also keeps the divisions by dw and dh below from
    // dividing by zero.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    const Surface* surface = src.surface;
    Surface copy;
    LONG fx = from.left + src.origin.x;
    LONG fy = from.top + src.origin.y;
    if (surface == &canvas.Target()) {
        const RECT area = Intersect(RECT{fx, fy, fx + sw, fy + sh}, RECT{0, 0, surface->width, surface->height});
        // The copy has the full size of the surface, so the same coordinates work in both, but
        // only the rows and columns to be read are filled. The sampling below stays inside that
        // area.
        copy.width = surface->width;
        copy.height = surface->height;
        copy.pixels.assign(surface->pixels.size(), 0);
        for (LONG y = area.top; y < area.bottom; ++y) {
            const size_t at = static_cast<size_t>(y) * surface->width + area.left;
            std::memcpy(copy.pixels.data() + at, surface->pixels.data() + at,
                        static_cast<size_t>(area.right - area.left) * 4);
        }
        surface = &copy;
    }
    const RECT device = Offset(dest, canvas.Origin().x, canvas.Origin().y);
    Surface& target = canvas.Target();
    for (const RECT& c : canvas.Clip()) {
        const RECT r = Intersect(device, c);
        if (IsEmpty(r)) continue;
        for (LONG y = r.top; y < r.bottom; ++y) {
            // Steps are measured from the unclipped top, so clipping never shifts the picture.
            // Stretching 10 rows to 20, row 7 reads source row 3; shrinking 20 to 10, row 3 reads
            // row 6. The product is formed in 64 bits so that large sizes cannot overflow.
            const LONG sy = fy + static_cast<LONG>(static_cast<long long>(y - device.top) * sh / dh);
            if (sy < 0 || sy >= surface->height) continue;
            uint32_t* row = target.pixels.data() + static_cast<size_t>(y) * target.width;
            const uint32_t* srow = surface->pixels.data() + static_cast<size_t>(sy) * surface->width;
            for (LONG x = r.left; x < r.right; ++x) {
                const LONG sx = fx + static_cast<LONG>(static_cast<long long>(x - device.left) * sw / dw);
                if (sx < 0 || sx >= surface->width) continue;
                put(row[x], srow[sx]);
            }
        }
        // Reports the whole clipped piece as changed, even where the source had no pixels for it.
        canvas.Touch(r);
    }
}

// The common path of PatBlt, BitBlt and StretchBlt. It finds out which inputs the operation uses
// and fetches only those, so an unused brush or source cannot make the call fail.
BOOL Blit(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
    DeviceContext* d = FindDc(dest);
    if (!d || width < 0 || height < 0 || sw < 0 || sh < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The table code is the third byte of the operation: SRCCOPY, 0x00CC0020, gives 0xCC.
    const uint32_t rop3 = (rop >> 16) & 0xFF;
    uint32_t pattern = 0;
    if (UsesPattern(rop3)) {
        COLORREF color = 0;
        // When the brush yields no colour, the call succeeds without drawing.
        if (!BrushColor(d->State().brush, color)) return TRUE;
        pattern = ToPixel(color);
    }
    Canvas canvas(*d);
    // The far edges are added in 64 bits and then clamped, since x + width may not fit an int.
    const RECT to{x, y, Clamped(static_cast<long long>(x) + width), Clamped(static_cast<long long>(y) + height)};
    // This must come before the source lookup: PatBlt passes a null source, and BitBlt with
    // BLACKNESS may do so too.
    if (!UsesSource(rop3)) {
        // A plain pattern copy needs no destination pixels, so it goes through Fill rather than
        // pixel by pixel.
        if (rop3 == 0xF0) canvas.Fill(to, pattern);
        else canvas.Apply(to, [&](uint32_t& p) { p = Rop3(rop3, pattern, 0, p); });
        return TRUE;
    }
    const Source source = SourceOf(src);
    if (!source.surface) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const RECT from{sx, sy, Clamped(static_cast<long long>(sx) + sw), Clamped(static_cast<long long>(sy) + sh)};
    // The plain copy is by far the usual case and skips the eight-step table for each pixel.
    if (rop3 == 0xCC) Transfer(canvas, to, source, from, [](uint32_t& dp, uint32_t sp) { dp = sp; });
    else Transfer(canvas, to, source, from, [&](uint32_t& dp, uint32_t sp) { dp = Rop3(rop3, pattern, sp, dp); });
    return TRUE;
}

}  // namespace

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    const uint32_t rop3 = (rop >> 16) & 0xFF;
    // PatBlt has no source to offer, so operations that need one are refused here.
    if (UsesSource(rop3)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A negative size extends left or up from the point, as on the handheld.
    if (width < 0) {
        // The point must move before the sign is turned: x = 50 with width -20 becomes x = 30 with
        // width 20. Blit itself refuses negative sizes.
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    return Blit(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
    // Source and destination have the same size, so each pixel maps to exactly one and nothing is
    // scaled.
    return Blit(dest, x, y, width, height, src, src_x, src_y, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, DWORD rop) {
    return Blit(dest, x, y, width, height, src, src_x, src_y, src_width, src_height, rop);
}

// Copies all pixels but those of the key colour. The source may be a device context or a bitmap
// handle, as SourceOf accepts both, and it is stretched to the destination size.
BOOL TransparentImage(HDC dest, int x, int y, int width, int height, HANDLE src, int src_x, int src_y, int src_width,
                      int src_height, COLORREF key) {
    DeviceContext* d = FindDc(dest);
    const Source source = SourceOf(src);
    if (!d || !source.surface || width < 0 || height < 0 || src_width < 0 || src_height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The key is brought into the surface's pixel form once, without its top byte, so the loop can
    // compare whole pixels.
    const uint32_t skip = ToPixel(key & 0xFFFFFF);
    Canvas canvas(*d);
    const RECT to{x, y, Clamped(static_cast<long long>(x) + width), Clamped(static_cast<long long>(y) + height)};
    const RECT from{src_x, src_y, Clamped(static_cast<long long>(src_x) + src_width),
                    Clamped(static_cast<long long>(src_y) + src_height)};
    Transfer(canvas, to, source, from, [skip](uint32_t& dp, uint32_t sp) {
        // Nearest-neighbour sampling never mixes colours, so an exact comparison also works when
        // stretching and leaves no fringe of blended key colour.
        if (sp != skip) dp = sp;
    });
    return TRUE;
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                    int src_height, UINT key) {
    return TransparentImage(dest, x, y, width, height, src, src_x, src_y, src_width, src_height, key);
}
