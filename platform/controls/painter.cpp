/*
 * Drawing primitives shared by the controls, built on plain GDI calls. Shapes are made from filled
 * rectangles or single pixels, with colours taken from the system palette or passed in by the
 * caller. The drawing functions work on the caller's DC and keep no state between calls. The two
 * text measuring functions need no window, as they select the font into a temporary memory DC.
 */
#include "controls/painter.h"

#include "controls/control_base.h"

#include <algorithm>

namespace controls::paint {

void Fill(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// GetSysColorBrush returns a brush owned by the system, so unlike the one in Fill it is not
// deleted.
void FillSys(HDC dc, const RECT& r, int sysColor) { FillRect(dc, &r, GetSysColorBrush(sysColor)); }

void Frame(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    FrameRect(dc, &r, b);
    DeleteObject(b);
}

// Draws only the face and border; a label is left to the caller. A default button gets a second
// frame one pixel inside the first, which makes its border two pixels thick.
void PushButton(HDC dc, const RECT& r, bool pressed, bool isDefault, bool enabled) {
    const COLORREF frame = enabled ? GetSysColor(COLOR_WINDOWFRAME) : GetSysColor(COLOR_GRAYTEXT);
    Fill(dc, r, pressed ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
    Frame(dc, r, frame);
    if (isDefault) {
        const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        Frame(dc, inner, frame);
    }
}

void CheckBox(HDC dc, const RECT& box, int state, bool enabled) {
    // An indeterminate box has the same field and mark colours as a disabled checked one; while
    // enabled, only its frame colour sets it apart.
    const COLORREF field =
        state == BST_INDETERMINATE || !enabled ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
    Fill(dc, box, field);
    Frame(dc, box, enabled ? GetSysColor(COLOR_WINDOWFRAME) : GetSysColor(COLOR_GRAYTEXT));
    if (state == BST_UNCHECKED) return;
    const COLORREF mark =
        state == BST_INDETERMINATE || !enabled ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT);
    // A tick: down from the left third, then up to the right edge, three
    // pixels thick so that it reads at a glance.
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    const int x0 = box.left + w / 4;
    const int xm = box.left + w * 5 / 12;
    const int x1 = box.right - w / 4;
    const int ym = box.top + h * 7 / 12;
    const int yb = ym + (xm - x0);
    for (int t = 0; t < 3 * Scale(); ++t) {
        for (int x = x0; x <= xm; ++x) SetPixel(dc, x, ym - (xm - x0) + (x - x0) + t - 1, mark);
        for (int x = xm; x <= x1; ++x) SetPixel(dc, x, yb - (x - xm) + t - 1, mark);
    }
}

// Colours each pixel by its squared distance from the centre, which avoids a square root. For a
// side of 13 the centre is 6 and the radius 6.5: a corner at 72 exceeds 42.25 and is left
// unpainted, the left edge at 36 exceeds 28.09 and is frame, and the dot reaches up to about 8.3.
// In a box that is not square the circle sits at the top left.
void RadioButton(HDC dc, const RECT& box, bool checked, bool enabled) {
    const int side = std::min(box.right - box.left, box.bottom - box.top);
    // Pixel indexes run from 0 to side - 1, so an even side puts the centre between two pixels and
    // keeps the circle symmetric.
    const double c = (side - 1) / 2.0;
    const double outer = side / 2.0;
    const double dot = side / 4.5;
    const COLORREF frame = enabled ? GetSysColor(COLOR_WINDOWFRAME) : GetSysColor(COLOR_GRAYTEXT);
    const COLORREF field = enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE);
    const COLORREF mark = enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double dx = x - c, dy = y - c;
            const double d2 = dx * dx + dy * dy;
            if (d2 > outer * outer) continue;
            COLORREF color = field;
            if (d2 > (outer - 1.2) * (outer - 1.2)) color = frame;
            else if (checked && d2 <= dot * dot) color = mark;
            SetPixel(dc, box.left + x, box.top + y, color);
        }
    }
}

void ArrowGlyph(HDC dc, const RECT& r, Arrow direction, COLORREF color) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The floor of 2 keeps a tiny box from losing its arrow: lines of 3 and 1 pixels remain.
    const int size = std::max(2, std::min(w, h) / 3);  // half of the base
    const int cx = r.left + w / 2, cy = r.top + h / 2;
    for (int i = 0; i < size; ++i) {
        RECT line{};
        switch (direction) {
            case Arrow::Down:
                line = {cx - size + i + 1, cy - size / 2 + i, cx + size - i, cy - size / 2 + i + 1};
                break;
            case Arrow::Up: line = {cx - size + i + 1, cy + size / 2 - i, cx + size - i, cy + size / 2 - i + 1}; break;
            case Arrow::Right:
                line = {cx - size / 2 + i, cy - size + i + 1, cx - size / 2 + i + 1, cy + size - i};
                break;
            case Arrow::Left:
                line = {cx + size / 2 - i, cy - size + i + 1, cx + size / 2 - i + 1, cy + size - i};
                break;
        }
        Fill(dc, line, color);
    }
}

void FocusMark(HDC dc, const RECT& r) { DrawFocusRect(dc, &r); }

// The previous font is put back, but the DC keeps the transparent background mode and the text
// colour set here.
void Text(HDC dc, const RECT& r, std::u16string_view text, UINT format, HFONT font, COLORREF color) {
    if (text.empty()) return;
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    // DrawTextW takes a rectangle it may modify, so it gets a copy of the caller's.
    RECT box = r;
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &box, format);
    SelectObject(dc, old);
}

int LineHeight(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // The font must be deselected before the DC goes, since it belongs to the caller and outlives
    // this call.
    SelectObject(dc, old);
    DeleteDC(dc);
    return tm.tmHeight;
}

// Measures the text as a single line, without the padding or ellipsis a caller may apply when
// drawing.
int TextWidth(HFONT font, std::u16string_view text) {
    if (text.empty()) return 0;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    return size.cx;
}

int MarkSize() { return 13 * Scale(); }

}  // namespace controls::paint
