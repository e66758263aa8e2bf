/*
 * Draws a list view from its shared state: background, header band, visible rows, then the scroll
 * strip. Geometry comes from the List* helpers, so the drawing here only places text, icons and
 * marks inside the rectangles they return. Fetching a cell's text can call the parent, which may
 * destroy the list view. The state is therefore looked up again after each fetch and each row, and
 * painting stops once it is gone.
 */
#include "controls/listview/list_view_state.h"

#include "controls/painter.h"
#include "controls/scroll/scroll_bar.h"

#include <algorithm>

namespace controls {

namespace {

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

UINT AlignOf(int format) {
    // The low two bits of the format hold the justification; other flags are masked off, and
    // anything but right or centre is drawn left.
    if ((format & 3) == LVCFMT_RIGHT) return DT_RIGHT;
    if ((format & 3) == LVCFMT_CENTER) return DT_CENTER;
    return DT_LEFT;
}

void PaintHeader(HWND hwnd, ListViewState& s, HDC dc, const RECT& client) {
    const int h = ListHeaderHeight(hwnd, s);
    if (h == 0) return;
    const RECT band{client.left, 0, client.right, h};
    paint::FillSys(dc, band, COLOR_BTNFACE);
    int x = 0;
    const int pad = 3 * Scale();
    for (const ListColumn& col : s.model.Columns()) {
        const RECT cell{x, 0, x + col.width, h};
        const RECT text{cell.left + pad, cell.top, cell.right - pad, cell.bottom};
        paint::Text(dc, text, col.title,
                    AlignOf(col.format) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS, s.font.Get(),
                    GetSysColor(COLOR_BTNTEXT));
        // The divider is the last pixel column inside the cell, so the next header cell starts
        // right after it.
        const RECT divider{cell.right - 1, 0, cell.right, h};
        paint::FillSys(dc, divider, COLOR_BTNSHADOW);
        x += col.width;
    }
    const RECT line{client.left, h - 1, client.right, h};
    paint::FillSys(dc, line, COLOR_WINDOWFRAME);
}

void PaintRow(HWND hwnd, ListViewState& s, HDC dc, int index) {
    const ListRow& row = s.model.Row(index);
    const RECT rowRect = ListRowRect(hwnd, s, index);
    const bool selected = (row.state & LVIS_SELECTED) != 0;
    // Without the focus a selection shows only under LVS_SHOWSELALWAYS or while this row is being
    // edited, and then in the button face colour with normal text.
    const bool showSelection = selected && (s.focused || (Style(hwnd) & LVS_SHOWSELALWAYS) || s.editItem == index);
    const bool fullRow = (s.exStyle & LVS_EX_FULLROWSELECT) != 0;
    const int highlight = s.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE;
    const COLORREF normalText = s.text != CLR_DEFAULT ? s.text : GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF hiText = s.focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
    if (showSelection && fullRow) paint::FillSys(dc, rowRect, highlight);
    const int pad = 3 * Scale();
    const auto& cols = s.model.Columns();
    // A list without columns still gets one pass, with the whole row as its cell and left-aligned
    // text.
    const int columns = std::max<int>(1, static_cast<int>(cols.size()));
    for (int c = 0; c < columns; ++c) {
        RECT cell = cols.empty() ? rowRect : ListCellRect(hwnd, s, index, c);
        if (c == 0) {
            if (s.smallImages && row.image >= 0) {
                int w = 0, h = 0;
                ImageList_GetIconSize(s.smallImages, &w, &h);
                ImageList_Draw(s.smallImages, row.image, dc, cell.left + 2 * Scale(),
                               cell.top + (cell.bottom - cell.top - h) / 2, ILD_TRANSPARENT);
            }
            // The icon is placed from the full cell; text and highlight then use the narrower area
            // after it.
            cell = cols.empty() ? cell : ListLabelRect(hwnd, s, index);
        }
        const std::u16string text = ListCellText(hwnd, s, index, c);
        // The parent may have destroyed the list view while supplying the text, so nothing in the
        // state may be touched after this fails.
        if (!ListViewStateOf(hwnd)) return;
        const bool hiCell = showSelection && (fullRow || c == 0);
        RECT textRect{cell.left + pad, cell.top, cell.right - pad, cell.bottom};
        if (hiCell && !fullRow) {
            // Without full-row select the highlight hugs the label. With a pad of 3, a 40 pixel
            // text gets a 46 pixel box, cut to the cell's width if that is less.
            const int w = std::min<int>(paint::TextWidth(s.font.Get(), text) + 2 * pad, cell.right - cell.left);
            const RECT box{cell.left, cell.top, cell.left + w, cell.bottom};
            paint::FillSys(dc, box, highlight);
        }
        const UINT align = cols.empty() ? DT_LEFT : AlignOf(cols[static_cast<size_t>(c)].format);
        paint::Text(dc, textRect, text, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS,
                    s.font.Get(), hiCell ? hiText : normalText);
    }
    if (s.focused && (row.state & LVIS_FOCUSED)) {
        RECT f = fullRow ? rowRect : ListCellRect(hwnd, s, index, 0);
        if (cols.empty()) f = rowRect;
        paint::FocusMark(dc, f);
    }
    if (s.exStyle & LVS_EX_GRIDLINES) {
        const RECT line{rowRect.left, rowRect.bottom - 1, rowRect.right, rowRect.bottom};
        paint::FillSys(dc, line, COLOR_BTNFACE);
    }
}

}  // namespace

void PaintListView(HWND hwnd, ListViewState& s, HDC dc) {
    RECT client;
    GetClientRect(hwnd, &client);
    const COLORREF back = s.back != CLR_DEFAULT && s.back != CLR_NONE ? s.back : GetSysColor(COLOR_WINDOW);
    // Both CLR_DEFAULT and CLR_NONE end up as the window colour, so the client area is always
    // filled.
    paint::Fill(dc, client, back);
    PaintHeader(hwnd, s, dc, client);
    const int header = ListHeaderHeight(hwnd, s);
    SaveDC(dc);
    // Keeps rows from painting over the header; the saved DC state brings the old clip back
    // afterwards.
    IntersectClipRect(dc, 0, header, client.right, client.bottom);
    // One row more than fits, for the partly visible one at the bottom. With 10 per page and top
    // 5, rows 5 to 15 are drawn, or fewer if the list ends sooner.
    const int page = ListRowsPerPage(hwnd, s) + 1;
    for (int i = s.top; i < std::min(s.model.RowCount(), s.top + page); ++i) {
        PaintRow(hwnd, s, dc, i);
        // Leaves the loop instead of returning, so that RestoreDC still pairs with SaveDC.
        if (!ListViewStateOf(hwnd)) break;
    }
    RestoreDC(dc, -1);
    if (ListViewStateOf(hwnd) && ListHasStrip(hwnd, s)) {
        PaintScrollBar(dc, ListStripRect(hwnd, s), true, ListScrollModel(hwnd, s), nullptr,
                       IsWindowEnabled(hwnd) != FALSE);
    }
}

}  // namespace controls
