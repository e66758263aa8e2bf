// Glyphs for what no font draws: a code shown as hex digits in a frame, so
// that a byte of a name that is not UTF-8, a control character or a
// character missing from every face still shows as something, never as an
// empty box.
#pragma once

#include <cstdint>

#include "gdi/font_instance.h"

namespace gdi {

// `value` as `digits` hex digits in a frame sitting on the baseline, about
// as tall as a capital of a font with `ascent`; `bpp` bytes a pixel (1 for
// grey levels, 3 for LCD).
Glyph HexBoxGlyph(uint32_t value, int digits, int ascent, int bpp);

}  // namespace gdi
