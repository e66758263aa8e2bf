/*
 * Works out the list view's layout on demand from the client size, the font, the small icons and
 * the first visible row, and keeps none of it, so a change in any of these shows in the next call.
 * Header and row height give the rows per page, which decide whether there is a scroll strip, and
 * the strip in turn narrows the rows and the area for hits. ListSetTop clamps each scroll request
 * and may end a label edit, which runs the parent's code, so callers must expect the state to be
 * gone afterwards. ListCellText also supplies texts that the parent keeps.
 */
#include "controls/listview/list_view_state.h"

#include "controls/painter.h"

#include <algorithm>

namespace controls {

namespace {

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

int IconSize(const ListViewState& s) {
    if (!s.smallImages) return 0;
    int w = 0, h = 0;
    ImageList_GetIconSize(s.smallImages, &w, &h);
    return w;
}

}  // namespace

int ListHeaderHeight(HWND hwnd, const ListViewState& s) {
    if (Style(hwnd) & LVS_NOCOLUMNHEADER) return 0;
    return paint::LineHeight(s.font.Get()) + 4 * Scale();
}

int ListRowHeight(const ListViewState& s) {
    int iconH = 0;
    if (s.smallImages) {
        int w = 0;
        ImageList_GetIconSize(s.smallImages, &w, &iconH);
    }
    // The taller of text and icon wins. At scale 1, a 13 pixel line gives 16 and a 16 pixel icon
    // gives 18, so the row is 18 high.
    return std::max(paint::LineHeight(s.font.Get()) + 3 * Scale(), iconH + 2 * Scale());
}

int ListRowsPerPage(HWND hwnd, const ListViewState& s) {
    RECT c;
    GetClientRect(hwnd, &c);
    // A row cut off at the bottom doesn't count: 200 pixels less a 17 pixel header, at 18 a row,
    // make 10. The floor of 1 keeps a tiny window from having an empty page.
    return std::max(1, static_cast<int>(c.bottom - ListHeaderHeight(hwnd, s)) / ListRowHeight(s));
}

bool ListHasStrip(HWND hwnd, const ListViewState& s) {
    return !(Style(hwnd) & LVS_NOSCROLL) && s.model.RowCount() > ListRowsPerPage(hwnd, s);
}

RECT ListStripRect(HWND hwnd, const ListViewState& s) {
    RECT c;
    GetClientRect(hwnd, &c);
    return RECT{c.right - GetSystemMetrics(SM_CXVSCROLL), ListHeaderHeight(hwnd, s), c.right, c.bottom};
}

ScrollModel ListScrollModel(HWND hwnd, const ListViewState& s) {
    ScrollModel m;
    m.SetRange(0, std::max(0, s.model.RowCount() - 1));
    m.SetPage(ListRowsPerPage(hwnd, s));
    m.SetPos(s.top);
    return m;
}

RECT ListRowRect(HWND hwnd, const ListViewState& s, int index) {
    RECT c;
    GetClientRect(hwnd, &c);
    const int right = ListHasStrip(hwnd, s) ? ListStripRect(hwnd, s).left : c.right;
    const int h = ListRowHeight(s);
    // Rows scrolled off get positions outside the row area, so callers check visibility
    // themselves. With a header of 17, top 5 and height 18, row 7 starts at 53.
    const int y = ListHeaderHeight(hwnd, s) + (index - s.top) * h;
    return RECT{0, y, right, y + h};
}

RECT ListCellRect(HWND hwnd, const ListViewState& s, int index, int column) {
    RECT row = ListRowRect(hwnd, s, index);
    int x = 0;
    const auto& cols = s.model.Columns();
    for (int i = 0; i < column && i < static_cast<int>(cols.size()); ++i) x += cols[static_cast<size_t>(i)].width;
    // A column that doesn't exist gets zero width, placed after the last one.
    const int w = column < static_cast<int>(cols.size()) ? cols[static_cast<size_t>(column)].width : 0;
    return RECT{x, row.top, x + w, row.bottom};
}

RECT ListLabelRect(HWND hwnd, const ListViewState& s, int index) {
    RECT r = ListCellRect(hwnd, s, index, 0);
    const int icon = IconSize(s);
    if (icon > 0) r.left += icon + 4 * Scale();
    return r;
}

// Returns -1 for the header, the strip, anything outside the client and the space below the last
// row. Right of the last column the row is still returned, with *column left at -1.
int ListHitTest(HWND hwnd, const ListViewState& s, POINT p, int* column) {
    if (column) *column = -1;
    RECT c;
    GetClientRect(hwnd, &c);
    const int header = ListHeaderHeight(hwnd, s);
    const int right = ListHasStrip(hwnd, s) ? ListStripRect(hwnd, s).left : c.right;
    if (p.y < header || p.y >= c.bottom || p.x < 0 || p.x >= right) return -1;
    // With top 5, a header of 17 and rows of 18, y 60 gives 43 / 18 = 2, hence row 7.
    const int i = s.top + (p.y - header) / ListRowHeight(s);
    if (!s.model.ValidRow(i)) return -1;
    if (column) {
        int x = 0;
        const auto& cols = s.model.Columns();
        for (size_t k = 0; k < cols.size(); ++k) {
            if (p.x >= x && p.x < x + cols[k].width) {
                *column = static_cast<int>(k);
                break;
            }
            x += cols[k].width;
        }
    }
    return i;
}

void ListSetTop(HWND hwnd, ListViewState& s, int top) {
    // The last page stays full: 20 rows at 10 a page allow top to reach 10. A list shorter than a
    // page stays at 0.
    const int maxTop = std::max(0, s.model.RowCount() - ListRowsPerPage(hwnd, s));
    top = std::clamp(top, 0, maxTop);
    if (top == s.top) return;
    // The editor is a child window at a fixed place and wouldn't move with the rows, so its text
    // is committed first.
    if (s.editor) EndListLabelEdit(hwnd, true);
    // Ending the edit notifies the parent; if the list was destroyed there, s refers to freed
    // state.
    if (!ListViewStateOf(hwnd)) return;
    s.top = top;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void ListEnsureVisible(HWND hwnd, ListViewState& s, int index) {
    if (!s.model.ValidRow(index)) return;
    const int page = ListRowsPerPage(hwnd, s);
    // Scrolls no further than needed: a row above becomes the first, a row below the last. Row 12
    // with 10 rows a page gives top 3.
    if (index < s.top) ListSetTop(hwnd, s, index);
    else if (index >= s.top + page) ListSetTop(hwnd, s, index - page + 1);
}

std::u16string ListCellText(HWND hwnd, ListViewState& s, int index, int column) {
    if (!s.model.ValidRow(index)) return {};
    const ListRow& row = s.model.Row(index);
    const bool callback =
        column >= 0 && static_cast<size_t>(column) < row.callback.size() && row.callback[static_cast<size_t>(column)];
    if (!callback) return row.Text(column);
    WCHAR buffer[MAX_PATH] = {};
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = index;
    info.item.iSubItem = column;
    info.item.pszText = buffer;
    info.item.cchTextMax = MAX_PATH;
    info.item.lParam = row.data;
    // The parent either fills the buffer or points pszText at a string of its own, which is why
    // the result is read through pszText.
    NotifyParent(hwnd, info.hdr, LVN_GETDISPINFOW);
    if (!info.item.pszText) return {};
    std::u16string out;
    for (int i = 0; i < MAX_PATH && info.item.pszText[i]; ++i) out.push_back(info.item.pszText[i]);
    return out;
}

}  // namespace controls
