// Shortening a text at its front with "..." so that its end (the innermost
// folder of a path, the name of a file) stays visible.
#pragma once

#include <platform/api.h>

#include <string>
#include <string_view>

// The text as it fits `width` pixels in the context's current font: the text
// itself when it is not wider, else "..." and as much of its end as fits.
// `allowEqual` accepts a result exactly `width` wide.
std::u16string FitTextAtFront(HDC dc, std::u16string_view text, int width, bool allowEqual);

// Sets the window's text, shortened to the width of its client area in the
// window's font.
void SetWindowTextFitted(HWND window, std::u16string_view text);
// Draws the text at the rectangle's top left, shortened to its width.
void DrawTextFitted(HDC dc, const RECT& rect, std::u16string_view text);
