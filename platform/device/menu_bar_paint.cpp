// Drawing the menu bar: soft keys as text, tool bar buttons from the image
// strip (checked and pressed ones sunken, disabled ones faded), drop-down
// arrows, and the input panel button as a small keyboard.
#include "device/menu_bar.h"
#include "device/shell_layout.h"

#include <algorithm>

namespace device {

namespace {

// Paints the whole bar in one pass, back to front: face and top line, soft keys, tool buttons,
// then the input panel button. PaintMenuBar takes its rectangles and pressed element from
// MenuBarState and changes nothing there, so layout has to run first. The helpers fill with system
// colour brushes, which the system owns and nobody here deletes. Fixed distances are mostly
// multiplied by k, the Scale() factor.
void Fill(HDC dc, RECT r, int color) { FillRect(dc, &r, GetSysColorBrush(color)); }

void Frame(HDC dc, RECT r, int color) { FrameRect(dc, &r, GetSysColorBrush(color)); }

// Each row loses a pixel at both ends, and cy is the top row: with k = 1 and cx = 10 the rows
// cover 7 to 13, 8 to 12 and 9 to 11, so widths 6, 4 and 2.
void DrawDownArrow(HDC dc, int cx, int cy, int k) {
    for (int i = 0; i < 3 * k; ++i) Fill(dc, RECT{cx - 3 * k + i, cy + i, cx + 3 * k - i, cy + i + 1}, COLOR_BTNTEXT);
}

// Disabled buttons: every other pixel of the image in the face colour.
void Fade(HDC dc, RECT r) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int y = r.top; y < r.bottom; ++y) {
        // Odd rows start one pixel later, which makes a checkerboard instead of stripes. Counting
        // from r.top ties the pattern to the image, not to the screen.
        for (int x = r.left + ((y - r.top) & 1); x < r.right; x += 2) SetPixel(dc, x, y, face);
    }
}

void DrawKeyboardGlyph(HDC dc, RECT r, int k) {
    const int w = 16 * k, h = 10 * k;
    const int left = (r.left + r.right - w) / 2, top = (r.top + r.bottom - h) / 2;
    Frame(dc, RECT{left, top, left + w, top + h}, COLOR_BTNTEXT);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 5; ++col) {
            const int x = left + 2 * k + col * 3 * k, y = top + 2 * k + row * 3 * k;
            Fill(dc, RECT{x, y, x + 2 * k, y + 2 * k}, COLOR_BTNTEXT);
        }
    }
}

}  // namespace

void PaintMenuBar(HWND bar, const MenuBarState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(bar, &ps);
    RECT client;
    GetClientRect(bar, &client);
    const int k = Scale();
    Fill(dc, client, COLOR_BTNFACE);
    Fill(dc, RECT{client.left, client.top, client.right, client.top + 1}, COLOR_BTNSHADOW);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < s.keys.size(); ++i) {
        const SoftKey& key = s.keys[i];
        RECT r = key.rect;
        // Pressed counts keys first and then buttons: with two keys, 3 means the second button.
        // The fill starts a pixel lower so that a key at the bar's top edge leaves the shadow line
        // visible.
        if (s.pressed == static_cast<int>(i)) Fill(dc, RECT{r.left, r.top + 1, r.right, r.bottom}, COLOR_HIGHLIGHT);
        // Disabled is tested first, so a disabled key keeps grey text even while pressed.
        SetTextColor(dc, GetSysColor(!key.enabled                       ? COLOR_GRAYTEXT
                                     : s.pressed == static_cast<int>(i) ? COLOR_HIGHLIGHTTEXT
                                                                        : COLOR_BTNTEXT));
        DrawTextW(dc, key.text.c_str(), static_cast<int>(key.text.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The divider stands between neighbours only; the last key gets one just when buttons
        // follow.
        if (i + 1 < s.keys.size() || !s.buttons.empty())
            Fill(dc, RECT{r.right - 1, r.top + 4 * k, r.right, r.bottom - 4 * k}, COLOR_BTNSHADOW);
    }
    HDC images = s.images ? CreateCompatibleDC(dc) : nullptr;
    HGDIOBJ oldBmp = images ? SelectObject(images, s.images) : nullptr;
    for (size_t i = 0; i < s.buttons.size(); ++i) {
        const ToolButton& b = s.buttons[i];
        // Skipped entries still use up an index, which keeps s.pressed in step with i.
        if ((b.button.fsStyle & TBSTYLE_SEP) || (b.button.fsState & TBSTATE_HIDDEN)) continue;
        const RECT r = b.rect;
        const bool dropDown = (b.button.fsStyle & TBSTYLE_DROPDOWN) != 0;
        // A drop-down gives up 10 * k at the right for its arrow, which is centred in that space
        // at r.right - 5 * k.
        const RECT face{r.left + 1, r.top + 2 * k, dropDown ? r.right - 10 * k : r.right - 1, r.bottom - 2 * k};
        const bool sunk = (b.button.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED)) ||
                          s.pressed == static_cast<int>(s.keys.size() + i);
        if (sunk) {
            Fill(dc, face, COLOR_3DLIGHT);
            Frame(dc, face, COLOR_BTNSHADOW);
        }
        const int iw = s.imageWidth, ih = s.imageHeight;
        const int x = (face.left + face.right - iw) / 2 + (sunk ? 1 : 0);
        const int y = (face.top + face.bottom - ih) / 2 + (sunk ? 1 : 0);
        // An index outside the strip draws no image but keeps the button's face. Images lie side
        // by side, so with a width of 16 image 3 starts at 48; magenta pixels are left out.
        if (images && b.button.iBitmap >= 0 && b.button.iBitmap < s.imageCount) {
            TransparentBlt(dc, x, y, iw, ih, images, b.button.iBitmap * s.imageWidth, 0, s.imageWidth, s.imageHeight,
                           RGB(255, 0, 255));
        }
        if (!(b.button.fsState & TBSTATE_ENABLED)) Fade(dc, RECT{x, y, x + iw, y + ih});
        if (dropDown) DrawDownArrow(dc, r.right - 5 * k, (r.top + r.bottom) / 2 - k, k);
    }
    if (images) {
        // The strip outlives this paint, so it must be selected out before the memory DC is
        // deleted.
        SelectObject(images, oldBmp);
        DeleteDC(images);
    }
    if (!(s.flags & SHCMBF_HIDESIPBUTTON)) {
        if (InputPanelShown())
            Fill(dc,
                 RECT{s.sipButton.left + 1, s.sipButton.top + 2 * k, s.sipButton.right - 1, s.sipButton.bottom - 2 * k},
                 COLOR_3DLIGHT);
        DrawKeyboardGlyph(dc, s.sipButton, k);
    }
    SelectObject(dc, oldFont);
    EndPaint(bar, &ps);
}

}  // namespace device
