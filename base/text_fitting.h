// Shortening a text at its front with "..." so that its end (the innermost
// folder of a path, the name of a file) stays visible, or a name in its
// middle so that both its start and its end stay visible.
#pragma once

#include <platform/api.h>

#include <string>
#include <string_view>

// The text as it fits `width` pixels in the context's current font: the text
// itself when it is not wider, else "..." and as much of its end as fits.
// `allowEqual` accepts a result exactly `width` wide.
std::u16string FitTextAtFront(HDC dc, std::u16string_view text, int width, bool allowEqual);

// The name as it fits `width` pixels in the context's current font: the
// name itself when it is not wider, else its start, "…" and its end,
// never splitting a character or its combining marks. With `keepExtension`
// the extension (from the last dot on) stays whole when it takes at most
// half the width, so that "IMG_20220115_001.jpg" reads "IMG_20…15_001.jpg".
// A width that holds not even the ellipsis gives the ellipsis alone.
std::u16string FitTextInMiddle(HDC dc, std::u16string_view name, int width, bool keepExtension);

// Sets the window's text, shortened to the width of its client area in the
// window's font.
void SetWindowTextFitted(HWND window, std::u16string_view text);
// Draws the text at the rectangle's top left, shortened to its width.
void DrawTextFitted(HDC dc, const RECT& rect, std::u16string_view text);
