// The list view's messages for items, columns and its view.
#include "controls/listview/list_view_state.h"

#include "controls/painter.h"

#include <platform/wide.h>

#include <algorithm>

namespace controls {

namespace {

ListViewState* State(HWND hwnd) { return ListViewStateOf(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
bool SingleSelection(HWND hwnd) { return (Style(hwnd) & LVS_SINGLESEL) != 0; }
void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// ---- Items and columns by message ----------------------------------------------

void ApplyItem(HWND hwnd, ListViewState& s, int index, const LVITEMW& item, bool inserting) {
    ListRow& row = s.model.Row(index);
    if (item.mask & LVIF_TEXT) {
        // For a callback text the cell stores an empty string and a flag, and ListCellText asks
        // the parent when the text is needed. A null text simply empties the cell.
        const bool callback = item.pszText == LPSTR_TEXTCALLBACKW;
        row.SetText(item.iSubItem, callback || !item.pszText ? std::u16string() : std::u16string(item.pszText),
                    callback);
    }
    // Image, data and state belong to the whole row, so a sub-item can change nothing but its
    // text.
    if (item.iSubItem != 0) return;
    if (item.mask & LVIF_IMAGE) row.image = item.iImage;
    if (item.mask & LVIF_PARAM) row.data = item.lParam;
    // A new row takes its state directly. For an existing row OnSetItem goes through
    // ListChangeState instead.
    if ((item.mask & LVIF_STATE) && inserting)
        row.state = (row.state & ~item.stateMask) | (item.state & item.stateMask);
    (void)hwnd;
}

// Without a sort style, or without a text to compare, the requested index is used, clamped to the
// list: 99 in a list of 5 rows becomes 5.
int InsertPosition(HWND hwnd, const ListViewState& s, const LVITEMW& item) {
    const DWORD style = Style(hwnd);
    if (!(style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) || !(item.mask & LVIF_TEXT) || !item.pszText ||
        item.pszText == LPSTR_TEXTCALLBACKW) {
        return std::clamp(item.iItem, 0, s.model.RowCount());
    }
    const std::u16string text(item.pszText);
    int i = 0;
    const bool down = (style & LVS_SORTDESCENDING) != 0;
    while (i < s.model.RowCount()) {
        const int cmp = _wcsicmp(s.model.Row(i).Text(0).c_str(), text.c_str());
        // Stops at the first row that must come after the new one, ignoring case. Inserting "b"
        // between "a" and "c" gives 1. Equal texts don't stop the search, so a new row goes after
        // those already there.
        if (down ? cmp < 0 : cmp > 0) break;
        ++i;
    }
    return i;
}

LRESULT OnInsertItem(HWND hwnd, ListViewState& s, const LVITEMW* item) {
    if (!item || item->iSubItem != 0 || item->iItem < 0) return -1;
    // An empty row is placed first and then filled in place; the position may differ from iItem in
    // a sorted list, so index is used from here on.
    const int index = s.model.InsertRow(InsertPosition(hwnd, s, *item), ListRow{});
    ApplyItem(hwnd, s, index, *item, true);
    // The mark stays on the row it was set on, which has just moved down by one.
    if (s.selectionMark >= index) ++s.selectionMark;
    Redraw(hwnd);
    NMLISTVIEW nm{};
    nm.iItem = index;
    nm.lParam = s.model.Row(index).data;
    // Sent once the row is complete, so the parent can query it. Afterwards nothing but the local
    // index is used.
    NotifyParent(hwnd, nm.hdr, LVN_INSERTITEM);
    return index;
}

LRESULT OnSetItem(HWND hwnd, ListViewState& s, const LVITEMW* item) {
    if (!item || !s.model.ValidRow(item->iItem)) return FALSE;
    // Sub-item 0 is accepted even when there are no columns; others need a column of their own.
    if (item->iSubItem < 0 || (item->iSubItem > 0 && item->iSubItem >= static_cast<int>(s.model.Columns().size())))
        return FALSE;
    ApplyItem(hwnd, s, item->iItem, *item, false);
    Redraw(hwnd);
    // The state change comes last, after the other fields are stored and the redraw is requested.
    if ((item->mask & LVIF_STATE) && item->iSubItem == 0)
        ListChangeState(hwnd, item->iItem, item->state, item->stateMask);
    return TRUE;
}

LRESULT OnGetItem(HWND hwnd, ListViewState& s, LVITEMW* item) {
    if (!item || !s.model.ValidRow(item->iItem)) return FALSE;
    const ListRow& row = s.model.Row(item->iItem);
    // Read through ListCellText, so a text kept by the parent is fetched from it.
    if (item->mask & LVIF_TEXT)
        CopyOut(ListCellText(hwnd, s, item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
    if (item->mask & LVIF_IMAGE) item->iImage = row.image;
    if (item->mask & LVIF_PARAM) item->lParam = row.data;
    // Just the bits named in stateMask are reported.
    if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
    return TRUE;
}

// Takes the window and not the state, because ending the edit and notifying can each destroy the
// list or remove rows. After both, state and index are checked again.
LRESULT OnDeleteItem(HWND hwnd, int index) {
    ListViewState* s = State(hwnd);
    if (!s || !s->model.ValidRow(index)) return FALSE;
    // An edit on the row being deleted is dropped, not committed; one on another row stays open.
    if (s->editor && s->editItem == index) EndListLabelEdit(hwnd, false);
    if (!(s = State(hwnd)) || !s->model.ValidRow(index)) return FALSE;
    NMLISTVIEW nm{};
    nm.iItem = index;
    nm.lParam = s->model.Row(index).data;
    bool alive = true;
    // Sent while the row still exists, so the parent can look at it and release what its data
    // refers to.
    NotifyParent(hwnd, nm.hdr, LVN_DELETEITEM, &alive);
    if (!alive || !(s = State(hwnd)) || !s->model.ValidRow(index)) return FALSE;
    s->model.DeleteRow(index);
    // Rows below the deleted one move up by one, so an edit on row 5 continues as row 4 when row 2
    // goes.
    if (s->editItem > index) --s->editItem;
    if (s->selectionMark == index) s->selectionMark = -1;
    else if (s->selectionMark > index) --s->selectionMark;
    // Having fewer rows lowers the highest allowed top; the same value is passed again to be
    // clamped.
    ListSetTop(hwnd, *s, s->top);
    Redraw(hwnd);
    return TRUE;
}

LRESULT OnDeleteAll(HWND hwnd) {
    ListViewState* s = State(hwnd);
    if (!s) return FALSE;
    if (s->editor) EndListLabelEdit(hwnd, false);
    if (!(s = State(hwnd))) return FALSE;
    NMLISTVIEW nm{};
    nm.iItem = -1;
    bool alive = true;
    // A nonzero answer asks for silence: the rows then go without an LVN_DELETEITEM each.
    const bool quiet = NotifyParent(hwnd, nm.hdr, LVN_DELETEALLITEMS, &alive) != 0;
    if (!alive) return FALSE;
    // Takes row 0 until none is left, fetching the state anew each time, since the parent may
    // delete rows or destroy the list while it is notified.
    while ((s = State(hwnd)) && s->model.RowCount() > 0) {
        if (!quiet) {
            NMLISTVIEW one{};
            one.iItem = 0;
            one.lParam = s->model.Row(0).data;
            NotifyParent(hwnd, one.hdr, LVN_DELETEITEM, &alive);
            // The row just announced may be gone already, so the list is checked once more before
            // deleting.
            if (!alive || !(s = State(hwnd)) || s->model.RowCount() == 0) break;
        }
        s->model.DeleteRow(0);
    }
    // Top goes straight to 0 without ListSetTop; the edit was ended above.
    if ((s = State(hwnd))) {
        s->top = 0;
        s->selectionMark = -1;
        Redraw(hwnd);
    }
    return TRUE;
}

// Fields whose mask bit is missing keep the defaults of ListColumn. Returns the new column's
// position, or -1 without a description.
LRESULT OnInsertColumn(HWND hwnd, ListViewState& s, int index, const LVCOLUMNW* col) {
    if (!col) return -1;
    ListColumn c;
    if ((col->mask & LVCF_TEXT) && col->pszText) c.title = col->pszText;
    if (col->mask & LVCF_WIDTH) c.width = std::max(0, col->cx);
    if (col->mask & LVCF_FMT) c.format = col->fmt;
    const int at = s.model.InsertColumn(index, std::move(c));
    // Rows keep their texts by sub-item: a column put before others moves them along.
    for (int i = 0; i < s.model.RowCount(); ++i) {
        ListRow& r = s.model.Row(i);
        // A row with fewer texts than this position has nothing to move. Otherwise {"a", "b"} with
        // a column put at 1 becomes {"a", "", "b"}, and the callback flags shift in step.
        if (static_cast<size_t>(at) < r.texts.size()) {
            r.texts.insert(r.texts.begin() + at, std::u16string());
            r.callback.insert(r.callback.begin() + at, false);
        }
    }
    Redraw(hwnd);
    return at;
}

LRESULT OnSetColumn(HWND hwnd, ListViewState& s, int index, const LVCOLUMNW* col) {
    auto& cols = s.model.Columns();
    if (!col || index < 0 || index >= static_cast<int>(cols.size())) return FALSE;
    ListColumn& c = cols[static_cast<size_t>(index)];
    if ((col->mask & LVCF_TEXT) && col->pszText) c.title = col->pszText;
    // Negative widths become 0, since the layout adds widths up to place the columns.
    if (col->mask & LVCF_WIDTH) c.width = std::max(0, col->cx);
    if (col->mask & LVCF_FMT) c.format = col->fmt;
    Redraw(hwnd);
    return TRUE;
}

LRESULT OnGetColumn(const ListViewState& s, int index, LVCOLUMNW* col) {
    const auto& cols = s.model.Columns();
    if (!col || index < 0 || index >= static_cast<int>(cols.size())) return FALSE;
    const ListColumn& c = cols[static_cast<size_t>(index)];
    // The copy is given the caller's buffer size in cchTextMax, so a long title has to fit within
    // it.
    if (col->mask & LVCF_TEXT) CopyOut(c.title, col->pszText, col->cchTextMax);
    if (col->mask & LVCF_WIDTH) col->cx = c.width;
    if (col->mask & LVCF_FMT) col->fmt = c.format;
    if (col->mask & LVCF_SUBITEM) col->iSubItem = index;
    return TRUE;
}

// Takes a width in pixels or one of the two automatic values. For those, the widest text of the
// column is measured over all rows, which may ask the parent for each callback text.
LRESULT OnSetColumnWidth(HWND hwnd, ListViewState& s, int index, int width) {
    auto& cols = s.model.Columns();
    if (index < 0 || index >= static_cast<int>(cols.size())) return FALSE;
    const int pad = 6 * Scale();
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        // The title counts for LVSCW_AUTOSIZE_USEHEADER; plain LVSCW_AUTOSIZE starts at 0 and
        // looks at the rows alone.
        int w = width == LVSCW_AUTOSIZE_USEHEADER
                    ? paint::TextWidth(s.font.Get(), cols[static_cast<size_t>(index)].title)
                    : 0;
        for (int i = 0; i < s.model.RowCount(); ++i)
            w = std::max(w, paint::TextWidth(s.font.Get(), ListCellText(hwnd, s, i, index)));
        w += pad;
        // The first column also holds the icon, and gets the same gap after it that ListLabelRect
        // leaves before the label.
        if (index == 0 && s.smallImages) {
            int iw = 0, ih = 0;
            ImageList_GetIconSize(s.smallImages, &iw, &ih);
            w += iw + 4 * Scale();
        }
        if (width == LVSCW_AUTOSIZE_USEHEADER && index == static_cast<int>(cols.size()) - 1) {
            // The last column fills what is left.
            RECT c;
            GetClientRect(hwnd, &c);
            int used = 0;
            for (int i = 0; i < index; ++i) used += cols[static_cast<size_t>(i)].width;
            // With 240 pixels of client and 150 used by the columns before it, the last one
            // becomes at least 90 wide, or wider if its texts need it.
            w = std::max<int>(w, c.right - used);
        }
        width = w;
    }
    cols[static_cast<size_t>(index)].width = std::max(0, width);
    Redraw(hwnd);
    return TRUE;
}

LRESULT OnGetItemRect(HWND hwnd, ListViewState& s, int index, RECT* r, bool sub) {
    if (!r || !s.model.ValidRow(index)) return FALSE;
    // The caller's rectangle carries the request in: left holds the wanted part and, for a
    // sub-item, top holds the column. Both are read before the result overwrites them.
    const int code = sub ? r->left : r->left;
    const int column = sub ? r->top : 0;
    // Column 0 of a sub-item request goes on to the switch and is answered like a request for the
    // whole item.
    if (sub && column > 0) {
        *r = ListCellRect(hwnd, s, index, column);
        return TRUE;
    }
    switch (code) {
        case LVIR_ICON: {
            RECT cell = ListCellRect(hwnd, s, index, 0);
            // The icon part reaches from the cell's left edge to the label, and is empty when
            // there are no small icons.
            const RECT label = ListLabelRect(hwnd, s, index);
            *r = RECT{cell.left, cell.top, label.left, cell.bottom};
            return TRUE;
        }
        case LVIR_LABEL: *r = ListLabelRect(hwnd, s, index); return TRUE;
        default: *r = ListRowRect(hwnd, s, index); return TRUE;
    }
}

LRESULT OnHitTest(HWND hwnd, ListViewState& s, LVHITTESTINFO* info, bool sub) {
    if (!info) return -1;
    int column = -1;
    const int index = ListHitTest(hwnd, s, info->pt, &column);
    info->iItem = index;
    // A hit right of the last column has no column and is reported as sub-item 0.
    info->iSubItem = sub ? std::max(column, 0) : 0;
    if (index < 0) {
        RECT c;
        GetClientRect(hwnd, &c);
        // The header counts as above and anything past the client's bottom as below. Misses such
        // as the strip or the space under the last row give LVHT_NOWHERE.
        info->flags = info->pt.y < ListHeaderHeight(hwnd, s) ? LVHT_ABOVE
                      : info->pt.y >= c.bottom               ? LVHT_BELOW
                                                             : LVHT_NOWHERE;
        return -1;
    }
    const RECT label = ListLabelRect(hwnd, s, index);
    // Hits in other columns, or right of them all, count as on the label; just the part of column
    // 0 before the label is the icon.
    info->flags = column == 0 && info->pt.x < label.left ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    return index;
}

LRESULT OnFindItem(HWND hwnd, ListViewState& s, int start, const LVFINDINFOW* find) {
    if (!find) return -1;
    const int n = s.model.RowCount();
    for (int k = 0; k < n; ++k) {
        // The search starts after the given row, so -1 starts at row 0. With 5 rows, start 3 and
        // LVFI_WRAP the order is 4, 0, 1, 2, 3: the start row is tried last.
        int i = start + 1 + k;
        if (i >= n) {
            if (!(find->flags & LVFI_WRAP)) return -1;
            i -= n;
        }
        // A search by data leaves the texts out of it, whatever psz holds.
        if (find->flags & LVFI_PARAM) {
            if (s.model.Row(i).data == find->lParam) return i;
            continue;
        }
        if (!find->psz) return -1;
        const std::u16string text = ListCellText(hwnd, s, i, 0);
        const std::u16string want(find->psz);
        if (find->flags & LVFI_PARTIAL) {
            // A partial search compares the beginning of the label, ignoring case; an empty text
            // to find matches the first row tried.
            if (text.size() >= want.size() && _wcsnicmp(text.c_str(), want.c_str(), want.size()) == 0) return i;
        } else if (_wcsicmp(text.c_str(), want.c_str()) == 0) {
            return i;
        }
    }
    return -1;
}

LRESULT OnGetNextItem(const ListViewState& s, int start, UINT flags) {
    // A row has to carry all the requested bits. With neither flag the mask is 0 and any row
    // matches.
    UINT mask = 0;
    if (flags & LVNI_SELECTED) mask |= LVIS_SELECTED;
    if (flags & LVNI_FOCUSED) mask |= LVIS_FOCUSED;
    if (flags & LVNI_ABOVE) {
        // Goes upward from the row before start, so 4 tries 3 down to 0. A start past the end is
        // cut to the row count and begins at the last row.
        for (int i = std::min(start, s.model.RowCount()) - 1; i >= 0; --i) {
            if ((s.model.Row(i).state & mask) == mask) return i;
        }
        return -1;
    }
    return s.model.Next(start, mask);
}

LRESULT ItemMessage(HWND hwnd, ListViewState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    // Going through the signed type keeps -1, which callers use for "all rows" or "before the
    // first", as -1.
    const int index = static_cast<int>(static_cast<intptr_t>(wParam));
    switch (message) {
        case LVM_INSERTITEMW: return OnInsertItem(hwnd, s, reinterpret_cast<const LVITEMW*>(lParam));
        case LVM_SETITEMW: return OnSetItem(hwnd, s, reinterpret_cast<const LVITEMW*>(lParam));
        case LVM_GETITEMW: return OnGetItem(hwnd, s, reinterpret_cast<LVITEMW*>(lParam));
        case LVM_SETITEMTEXTW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            if (!item) return FALSE;
            // Works on a copy, so the caller's structure stays unchanged. The row comes from
            // wParam, and the mask limits the change to the text whatever else the caller filled
            // in.
            LVITEMW copy = *item;
            copy.iItem = index;
            copy.mask = LVIF_TEXT;
            return OnSetItem(hwnd, s, &copy);
        }
        case LVM_GETITEMTEXTW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            if (!item || !s.model.ValidRow(index)) return 0;
            return CopyOut(ListCellText(hwnd, s, index, item->iSubItem), item->pszText, item->cchTextMax);
        }
        case LVM_DELETEITEM: return OnDeleteItem(hwnd, index);
        case LVM_DELETEALLITEMS: return OnDeleteAll(hwnd);
        case LVM_GETITEMCOUNT: return s.model.RowCount();
        // Answers success without changing anything; rows exist once they are inserted.
        case LVM_SETITEMCOUNT: return TRUE;
        case LVM_SETITEMSTATE: {
            const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            if (!item) return FALSE;
            if (index == -1) return ListSetStateAll(hwnd, item->state, item->stateMask) ? TRUE : FALSE;
            if (!s.model.ValidRow(index)) return FALSE;
            // One focused row at most.
            if ((item->stateMask & LVIS_FOCUSED) && (item->state & LVIS_FOCUSED)) {
                const int old = ListFocusedRow(s);
                // The old row loses the focus before the new one gets it, so the parent doesn't
                // see two focused rows during the notifications.
                if (old >= 0 && old != index && !ListChangeState(hwnd, old, 0, LVIS_FOCUSED)) return FALSE;
            }
            if ((item->stateMask & LVIS_SELECTED) && (item->state & LVIS_SELECTED) && SingleSelection(hwnd)) {
                ListViewState* now = State(hwnd);
                // The other rows are deselected before this one is selected. Each change may run
                // the parent's code, so the state and the row count are fetched again on every
                // pass.
                for (int i = 0; now && i < now->model.RowCount(); ++i) {
                    if (i != index && !ListChangeState(hwnd, i, 0, LVIS_SELECTED)) return FALSE;
                    now = State(hwnd);
                }
            }
            return ListChangeState(hwnd, index, item->state, item->stateMask) ? TRUE : FALSE;
        }
        case LVM_GETITEMSTATE:
            return s.model.ValidRow(index) ? static_cast<LRESULT>(s.model.Row(index).state & static_cast<UINT>(lParam))
                                           : 0;
        case LVM_GETNEXTITEM: return OnGetNextItem(s, index, LOWORD(lParam));
        case LVM_GETSELECTEDCOUNT: return s.model.CountWith(LVIS_SELECTED);
        case LVM_GETSELECTIONMARK: return s.selectionMark;
        case LVM_SETSELECTIONMARK: {
            const int old = s.selectionMark;
            s.selectionMark = static_cast<int>(lParam);
            return old;
        }
        case LVM_FINDITEMW: return OnFindItem(hwnd, s, index, reinterpret_cast<const LVFINDINFOW*>(lParam));
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// Handles columns, image lists, colours, scrolling and hit tests, and hands the rest to
// ItemMessage, which ends in DefWindowProcW. Setters that alter the look ask for a full redraw.
LRESULT ListViewMessage(HWND hwnd, ListViewState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = static_cast<int>(static_cast<intptr_t>(wParam));
    switch (message) {
        case LVM_INSERTCOLUMNW: return OnInsertColumn(hwnd, s, index, reinterpret_cast<const LVCOLUMNW*>(lParam));
        case LVM_SETCOLUMNW: return OnSetColumn(hwnd, s, index, reinterpret_cast<const LVCOLUMNW*>(lParam));
        case LVM_GETCOLUMNW: return OnGetColumn(s, index, reinterpret_cast<LVCOLUMNW*>(lParam));
        case LVM_DELETECOLUMN: {
            const bool ok = s.model.DeleteColumn(index);
            Redraw(hwnd);
            return ok ? TRUE : FALSE;
        }
        // The width is the signed low word, so 0xFFFF arrives as -1, which is LVSCW_AUTOSIZE.
        case LVM_SETCOLUMNWIDTH: return OnSetColumnWidth(hwnd, s, index, static_cast<SHORT>(LOWORD(lParam)));
        case LVM_GETCOLUMNWIDTH: {
            const auto& cols = s.model.Columns();
            return index >= 0 && index < static_cast<int>(cols.size()) ? cols[static_cast<size_t>(index)].width : 0;
        }
        case LVM_SETIMAGELIST: {
            // An index other than LVSIL_SMALL or LVSIL_STATE selects the normal list, here and in
            // LVM_GETIMAGELIST.
            HIMAGELIST* slot = index == LVSIL_SMALL   ? &s.smallImages
                               : index == LVSIL_STATE ? &s.stateImages
                                                      : &s.normalImages;
            // The previous list goes back to the caller undestroyed, and from then on is the
            // caller's to release; OnDestroy sees just the handles still in the slots.
            const HIMAGELIST old = *slot;
            *slot = reinterpret_cast<HIMAGELIST>(lParam);
            Redraw(hwnd);
            return reinterpret_cast<LRESULT>(old);
        }
        case LVM_GETIMAGELIST:
            return reinterpret_cast<LRESULT>(index == LVSIL_SMALL   ? s.smallImages
                                             : index == LVSIL_STATE ? s.stateImages
                                                                    : s.normalImages);
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            const DWORD old = s.exStyle;
            // A zero mask means all bits, so the style is replaced as a whole. With 0x21 set, mask
            // 0x20 and value 0 clear one bit and leave 0x01.
            const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
            s.exStyle = (s.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
            Redraw(hwnd);
            return old;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE: return s.exStyle;
        case LVM_ENSUREVISIBLE: ListEnsureVisible(hwnd, s, index); return s.model.ValidRow(index) ? TRUE : FALSE;
        case LVM_SCROLL:
            // The distance comes in pixels and is cut to whole rows: 40 at a row height of 18
            // scrolls 2 rows, -40 scrolls 2 back, and 10 doesn't scroll.
            ListSetTop(hwnd, s, s.top + static_cast<int>(lParam) / std::max(1, ListRowHeight(s)));
            return TRUE;
        case LVM_GETTOPINDEX: return s.top;
        case LVM_GETCOUNTPERPAGE: return ListRowsPerPage(hwnd, s);
        case LVM_GETITEMRECT: return OnGetItemRect(hwnd, s, index, reinterpret_cast<RECT*>(lParam), false);
        case LVM_GETSUBITEMRECT: return OnGetItemRect(hwnd, s, index, reinterpret_cast<RECT*>(lParam), true);
        case LVM_HITTEST: return OnHitTest(hwnd, s, reinterpret_cast<LVHITTESTINFO*>(lParam), false);
        case LVM_SUBITEMHITTEST: return OnHitTest(hwnd, s, reinterpret_cast<LVHITTESTINFO*>(lParam), true);
        case LVM_EDITLABELW:
            // A negative index cancels the open edit, drops its text and returns null.
            return reinterpret_cast<LRESULT>(index < 0 ? (EndListLabelEdit(hwnd, false), nullptr)
                                                       : BeginListLabelEdit(hwnd, index));
        case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(s.editor);
        case LVM_SETBKCOLOR:
            s.back = static_cast<COLORREF>(lParam);
            Redraw(hwnd);
            return TRUE;
        // CLR_DEFAULT is kept as it is and looked up on each request, so the answer follows the
        // system colour.
        case LVM_GETBKCOLOR: return s.back == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : s.back;
        case LVM_SETTEXTCOLOR:
            s.text = static_cast<COLORREF>(lParam);
            Redraw(hwnd);
            return TRUE;
        case LVM_GETTEXTCOLOR: return s.text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : s.text;
        case LVM_SETTEXTBKCOLOR:
            s.textBack = static_cast<COLORREF>(lParam);
            Redraw(hwnd);
            return TRUE;
        case LVM_GETTEXTBKCOLOR: return s.textBack;
        // The range in the message is not used; the whole client area is repainted.
        case LVM_REDRAWITEMS:
        case LVM_UPDATE: Redraw(hwnd); return TRUE;
        case LVM_GETSTRINGWIDTHW: return paint::TextWidth(s.font.Get(), TextArg(lParam));
        default: return ItemMessage(hwnd, s, message, wParam, lParam);
    }
}

}  // namespace controls
