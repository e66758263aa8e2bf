// The handheld's look, drawn the same way by every control: flat black
// one-pixel frames, white fields, check marks, radio dots, arrows and focus
// marks, in the system colours.
#pragma once

#include <platform/gdi.h>

#include <string_view>

namespace controls::paint {

enum class Arrow { Up, Down, Left, Right };

void Fill(HDC dc, const RECT& r, COLORREF color);
void FillSys(HDC dc, const RECT& r, int sysColor);
// A one-pixel frame just inside `r`.
void Frame(HDC dc, const RECT& r, COLORREF color);
// A push button: a black frame (two pixels for the default button), the
// face inverted while pressed.
void PushButton(HDC dc, const RECT& r, bool pressed, bool isDefault, bool enabled);
// A square check box with its mark: 0 clear, 1 ticked, 2 indeterminate (a
// grey tick on a grey field).
void CheckBox(HDC dc, const RECT& box, int state, bool enabled);
// A round radio button, dotted when checked.
void RadioButton(HDC dc, const RECT& box, bool checked, bool enabled);
// A filled triangle centred in `r`.
void ArrowGlyph(HDC dc, const RECT& r, Arrow direction, COLORREF color);
// The dotted focus outline.
void FocusMark(HDC dc, const RECT& r);
// Text in a font and colour, transparent background.
void Text(HDC dc, const RECT& r, std::u16string_view text, UINT format, HFONT font, COLORREF color);
// Height of one line of text in `font`.
int LineHeight(HFONT font);
int TextWidth(HFONT font, std::u16string_view text);
// Side of a check box or radio button on this screen.
int MarkSize();

}  // namespace controls::paint
