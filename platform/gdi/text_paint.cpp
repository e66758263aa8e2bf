/*
 * Measures UTF-16 runs and blends their glyphs into a canvas's target surface. PaintText settles
 * the width first, fills the background if the mode is opaque, then steps through the code points,
 * blending each glyph and moving the pen, and draws underline and strike-out last. Fills take
 * logical coordinates, whereas glyph blending writes target pixels directly and so adds the canvas
 * origin itself.
 */
#include "gdi/text_paint.h"

#include "gdi/gdi_object.h"
#include "kernel/utf8.h"

namespace gdi {

namespace {

// Divides by 255 with rounding, using shifts only. For src 255, dst 0 and a 128, x is 32768 and
// the result (32768 + 128) >> 8 is 128.
inline uint32_t Mix(uint32_t src, uint32_t dst, uint32_t a) {
    const uint32_t x = src * a + dst * (255 - a) + 128;
    return (x + (x >> 8)) >> 8;
}

// The red part of color is not masked, so its top byte must be zero.
inline uint32_t BlendGrey(uint32_t dst, uint32_t color, uint32_t a) {
    if (a == 255) return color;
    return (Mix(color >> 16, dst >> 16 & 0xFF, a) << 16) | (Mix(color >> 8 & 0xFF, dst >> 8 & 0xFF, a) << 8) |
           Mix(color & 0xFF, dst & 0xFF, a);
}

// Each channel has its own coverage: a[0] for red, a[1] for green and a[2] for blue.
inline uint32_t BlendLcd(uint32_t dst, uint32_t color, const uint8_t* a) {
    return (Mix(color >> 16, dst >> 16 & 0xFF, a[0]) << 16) | (Mix(color >> 8 & 0xFF, dst >> 8 & 0xFF, a[1]) << 8) |
           Mix(color & 0xFF, dst & 0xFF, a[2]);
}

// Blends one glyph whose bitmap's top-left corner is at target pixel (gx, gy).
void BlendGlyph(Canvas& canvas, const Glyph& g, GlyphFormat format, LONG gx, LONG gy, uint32_t color) {
    if (g.width == 0 || g.height == 0) return;
    const RECT box{gx, gy, gx + g.width, gy + g.height};
    Surface& s = canvas.Target();
    const int bpp = format == GlyphFormat::Lcd ? 3 : 1;
    // The clip rectangles must not overlap, since a pixel found in two of them would be blended
    // twice and come out too heavy.
    for (const RECT& c : canvas.Clip()) {
        const RECT r = Intersect(box, c);
        if (IsEmpty(r)) continue;
        for (LONG y = r.top; y < r.bottom; ++y) {
            uint32_t* row = s.pixels.data() + static_cast<size_t>(y) * s.width;
            // Skips the clipped rows and columns of the bitmap. With width 8, three bytes a pixel,
            // one row and two columns cut off, it starts at byte (8 + 2) * 3 = 30.
            const uint8_t* cov = g.coverage.data() + (static_cast<size_t>(y - gy) * g.width + (r.left - gx)) * bpp;
            if (bpp == 1) {
                for (LONG x = r.left; x < r.right; ++x, ++cov)
                    if (*cov) row[x] = BlendGrey(row[x], color, *cov);
            } else {
                for (LONG x = r.left; x < r.right; ++x, cov += 3)
                    if (cov[0] | cov[1] | cov[2]) row[x] = BlendLcd(row[x], color, cov);
            }
        }
        canvas.Touch(r);
    }
}

}  // namespace

char32_t CodePointAt(std::u16string_view text, size_t i, size_t& units) {
    char32_t cp = 0;
    units = kernel::DecodeUtf16(text, i, cp);
    if (units != 0) return cp;
    // A lone surrogate is drawn as the unit it is.
    units = 1;
    return text[i];
}

int TextWidth(const FontInstance& font, std::u16string_view text) {
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        size_t units = 1;
        width += font.Advance(CodePointAt(text, i, units));
        i += units;
    }
    return width;
}

int PaintText(DeviceContext& dc, Canvas& canvas, const FontInstance& font, int x, int top, std::u16string_view text,
              const int* dx, int underline) {
    const TEXTMETRICW& tm = font.Metrics();
    int width = 0;
    if (dx) {
        // dx must hold an entry for each UTF-16 unit, not for each glyph.
        for (size_t i = 0; i < text.size(); ++i) width += dx[i];
    } else {
        width = TextWidth(font, text);
    }
    if (dc.State().bk_mode == OPAQUE)
        canvas.Fill(RECT{x, top, x + width, top + tm.tmHeight}, ToPixel(dc.State().bk_color));

    const uint32_t color = ToPixel(dc.State().text_color);
    const LONG baseline = top + tm.tmAscent + canvas.Origin().y;
    const FontObject* selected = FindFont(dc.State().font);
    const bool underlined = selected && selected->logfont.lfUnderline;
    const bool struck = selected && selected->logfont.lfStrikeOut;
    LONG pen = x;
    for (size_t i = 0; i < text.size();) {
        size_t units = 1;
        const char32_t code = CodePointAt(text, i, units);
        const Glyph& g = font.GlyphFor(code);
        BlendGlyph(canvas, g, font.Format(), pen + canvas.Origin().x + g.left, baseline - g.top, color);
        int advance = g.advance;
        if (dx) {
            advance = dx[i];
            // A surrogate pair takes the advances of both its units, which keeps the pen in step
            // with the width summed above.
            if (units == 2) advance += dx[i + 1];
        }
        // An index that points at the second unit of a pair matches nothing, because i steps over
        // it.
        if (static_cast<int>(i) == underline) {
            const LONG uy = top + tm.tmAscent + font.UnderlineOffset();
            canvas.Fill(RECT{pen, uy, pen + advance, uy + font.UnderlineThickness()}, color);
        }
        pen += advance;
        i += units;
    }
    if (underlined) {
        const LONG uy = top + tm.tmAscent + font.UnderlineOffset();
        canvas.Fill(RECT{x, uy, x + width, uy + font.UnderlineThickness()}, color);
    }
    if (struck) {
        // The line sits a third of the ascent without internal leading above the baseline: ascent
        // 16 and leading 4 put it 4 pixels up, at top + 12.
        const LONG sy = top + tm.tmAscent - (tm.tmAscent - tm.tmInternalLeading) / 3;
        canvas.Fill(RECT{x, sy, x + width, sy + font.UnderlineThickness()}, color);
    }
    return width;
}

}  // namespace gdi
