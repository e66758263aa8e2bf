// Measuring and painting runs of text in a font.
#pragma once

#include "gdi/canvas.h"
#include "gdi/font_instance.h"

#include <string_view>

namespace gdi {

// The code point starting at `i` (a surrogate pair counts as one) and the
// number of UTF-16 units it takes.
char32_t CodePointAt(std::u16string_view text, size_t i, size_t& units);

// Width of a run: the sum of the glyphs' integer advances.
int TextWidth(const FontInstance& font, std::u16string_view text);

// Paints a run with its cell's top-left corner at logical (x, top): the
// background cell first in OPAQUE mode, then the glyphs in the text colour.
// `dx` (optional) gives the advance after each UTF-16 unit. `underline` is
// the index of one unit to underline, or -1. Returns the run's width.
int PaintText(DeviceContext& dc, Canvas& canvas, const FontInstance& font, int x, int top, std::u16string_view text,
              const int* dx, int underline);

}  // namespace gdi
