// Measuring and drawing popup menus in the handheld's style: a white box
// with a black frame, highlighted item inverted, check marks and radio
// dots at the left, an arrow at the right of a submenu's entry.
#include "gui/menu_tracker.h"

#include <platform/gdi.h>

#include <algorithm>

namespace gui {

namespace {

// Turns a menu into sizes and later into pixels, in two passes that must agree. MeasureMenuItems
// gives one size per item and a common width, the layout code stacks those sizes into rectangles,
// and PaintMenuLevel draws item i into rectangle i. Both passes use the same font and the same
// factor k from Scale, which is 2 once the longer screen side reaches 480 pixels and 1 below that.
// Owner-drawn items are handed to the owner window in both passes.
int Scale() { return std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) >= 480 ? 2 : 1; }
HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

void DrawCheck(HDC dc, const RECT& r, bool radio, COLORREF color) {
    const int k = Scale();
    const int cx = r.left + 7 * k, cy = (r.top + r.bottom) / 2;
    HBRUSH b = CreateSolidBrush(color);
    if (radio) {
        const RECT dot{cx - 2 * k, cy - 2 * k, cx + 2 * k, cy + 2 * k};
        FillRect(dc, &dot, b);
    } else {
        // A tick: two strokes, each a few pixels thick.
        for (int t = 0; t < 2 * k; ++t) {
            // With k = 1 this stroke falls from (cx-3, cy-1) to (cx-1, cy+1), where the next one
            // starts and climbs to (cx+3, cy-3). The outer loop repeats both one pixel lower for
            // thickness.
            for (int i = 0; i <= 2 * k; ++i) {
                const RECT p{cx - 3 * k + i, cy + i - 1 + t, cx - 3 * k + i + 1, cy + i + t};
                FillRect(dc, &p, b);
            }
            for (int i = 0; i <= 4 * k; ++i) {
                const RECT p{cx - k + i, cy + 2 * k - i - 1 + t, cx - k + i + 1, cy + 2 * k - i + t};
                FillRect(dc, &p, b);
            }
        }
    }
    DeleteObject(b);
}

void DrawArrow(HDC dc, const RECT& r, COLORREF color) {
    const int k = Scale();
    const int x = r.right - 8 * k, cy = (r.top + r.bottom) / 2;
    HBRUSH b = CreateSolidBrush(color);
    // Columns shrink towards the right: with k = 1 their heights are 7, 5, 3 and 1, so the tip
    // points at the submenu's side.
    for (int i = 0; i < 4 * k; ++i) {
        const RECT col{x + i, cy - (4 * k - i) + 1, x + i + 1, cy + (4 * k - i)};
        FillRect(dc, &col, b);
    }
    DeleteObject(b);
}

// The arrow row of a scrolling menu: a triangle pointing up or down, grey
// when there is nothing more that way.
void DrawScrollArrow(HDC dc, const RECT& r, bool up, bool enabled) {
    const int k = Scale();
    const RECT line{r.left, up ? r.bottom - 1 : r.top, r.right, up ? r.bottom : r.top + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    HBRUSH ink = GetSysColorBrush(enabled ? COLOR_MENUTEXT : COLOR_GRAYTEXT);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < 4 * k; ++i) {
        // The one-pixel tip is drawn first and the rows widen to 3, 5 and 7 for k = 1. Up
        // therefore starts at cy-2 and goes down, while down starts at cy+1 and goes up.
        const int y = up ? cy - 2 * k + i : cy + 2 * k - i - 1;
        const RECT row{cx - i, y, cx + i + 1, y + 1};
        FillRect(dc, &row, ink);
    }
}

}  // namespace

std::vector<SIZE> MeasureMenuItems(HMENU menu, HWND owner, int& width) {
    std::vector<SIZE> sizes;
    Menu* m = FindMenu(menu);
    width = 0;
    // An unknown handle gives no sizes and a width of 0, not the minimum width applied at the end.
    if (!m) return sizes;
    const int k = Scale();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const int rowHeight = std::max<int>(tm.tmHeight + 6 * k, 18 * k);  // large enough to hit
    for (const MenuItem& it : m->items) {
        SIZE s{0, rowHeight};
        if (it.Separator()) {
            s.cy = 5 * k;
        } else if (it.OwnerDrawn()) {
            // Width and height start at 0, so without an owner, or with one that sets no height,
            // the item gets the normal row height and adds nothing to the width.
            MEASUREITEMSTRUCT mi{ODT_MENU, 0, it.id, 0, 0, it.data};
            if (owner) SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mi));
            s.cx = static_cast<LONG>(mi.itemWidth);
            s.cy = static_cast<LONG>(mi.itemHeight ? mi.itemHeight : static_cast<UINT>(rowHeight));
        } else {
            SIZE t{};
            GetTextExtentPoint32W(dc, it.text.c_str(), static_cast<int>(it.text.size()), &t);
            // PaintMenuLevel starts the text 16 * k from the left and stops it 12 * k from the
            // right, so these margins must cover at least that much or the widest text is cut.
            s.cx = t.cx + 16 * k + 14 * k;  // check column and submenu arrow
        }
        width = std::max<int>(width, s.cx);
        sizes.push_back(s);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    width = std::max(width, 40 * k);
    return sizes;
}

void PaintMenuLevel(HWND hwnd, const MenuLevel& level, HWND owner) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    Menu* m = FindMenu(level.menu);
    const int k = Scale();
    if (m) {
        HGDIOBJ oldFont = SelectObject(dc, MenuFont());
        SetBkMode(dc, TRANSPARENT);
        // Bounded by both counts because the menu can gain or lose items after the level was laid
        // out.
        for (size_t i = 0; i < m->items.size() && i < level.itemRects.size(); ++i) {
            const MenuItem& it = m->items[i];
            RECT r = level.itemRects[i];
            if (r.bottom <= r.top) continue;  // scrolled out of view
            const bool hot = static_cast<int>(i) == level.hot && !it.Separator();
            if (it.Separator()) {
                const RECT line{r.left + 2 * k, (r.top + r.bottom) / 2, r.right - 2 * k, (r.top + r.bottom) / 2 + 1};
                FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
                continue;
            }
            if (it.OwnerDrawn()) {
                UINT state = 0;
                if (hot) state |= ODS_SELECTED;
                if (it.Disabled()) state |= ODS_GRAYED | ODS_DISABLED;
                if (it.Checked()) state |= ODS_CHECKED;
                // For ODT_MENU the window field carries the menu handle, hence the cast.
                DRAWITEMSTRUCT di{ODT_MENU, 0, it.id,  ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(level.menu),
                                  dc,       r, it.data};
                if (owner) SendMessageW(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&di));
                continue;
            }
            if (hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            // Disabled is tested before hot, so a highlighted disabled item keeps grey text on the
            // highlight colour.
            const COLORREF text = it.Disabled() ? GetSysColor(COLOR_GRAYTEXT)
                                  : hot         ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                : GetSysColor(COLOR_MENUTEXT);
            SetTextColor(dc, text);
            if (it.Checked()) DrawCheck(dc, r, (it.type & MFT_RADIOCHECK) != 0, text);
            RECT tr{r.left + 16 * k, r.top, r.right - 12 * k, r.bottom};
            // DT_NOPREFIX draws an ampersand as a character, which matches the measuring call,
            // since that counts it too.
            DrawTextW(dc, it.text.c_str(), static_cast<int>(it.text.size()), &tr,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            if (it.sub) DrawArrow(dc, r, text);
        }
        SelectObject(dc, oldFont);
        if (level.scrolls) {
            // LayOutLevel leaves an empty rectangle for an item that did not fit, so an empty last
            // one means there is more below.
            const bool more = !level.itemRects.empty() && level.itemRects.back().bottom <= level.itemRects.back().top;
            DrawScrollArrow(dc, level.up, true, level.first > 0);
            DrawScrollArrow(dc, level.down, false, more);
        }
    }
    // Reached even when the menu is gone, since BeginPaint must be paired and the window would
    // otherwise keep asking to be painted.
    EndPaint(hwnd, &ps);
}

}  // namespace gui
