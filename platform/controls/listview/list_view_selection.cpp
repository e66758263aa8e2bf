// Row states as the user or a message changes them, each change told to
// the parent before (it may refuse) and after.
#include "controls/listview/list_view_state.h"

namespace controls {

namespace {

ListViewState* State(HWND hwnd) { return ListViewStateOf(hwnd); }
void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

}  // namespace

// Changes the state bits of one row, with LVN_ITEMCHANGING (which may
// refuse) before and LVN_ITEMCHANGED after. False when the list view did not
// survive the notifications.
bool ListChangeState(HWND hwnd, int index, UINT state, UINT mask) {
    ListViewState* s = State(hwnd);
    if (!s || !s->model.ValidRow(index)) return s != nullptr;
    const UINT old = s->model.Row(index).state;
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old) return true;
    NMLISTVIEW nm{};
    nm.iItem = index;
    nm.uNewState = now;
    nm.uOldState = old;
    nm.uChanged = LVIF_STATE;
    nm.lParam = s->model.Row(index).data;
    bool alive = true;
    if (NotifyParent(hwnd, nm.hdr, LVN_ITEMCHANGING, &alive) || !alive) return alive;
    s = State(hwnd);
    if (!s || !s->model.ValidRow(index)) return s != nullptr;
    s->model.Row(index).state = now;
    Redraw(hwnd);
    NotifyParent(hwnd, nm.hdr, LVN_ITEMCHANGED, &alive);
    return alive;
}

bool ListSetStateAll(HWND hwnd, UINT state, UINT mask) {
    ListViewState* s = State(hwnd);
    for (int i = 0; s && i < s->model.RowCount(); ++i) {
        if (!ListChangeState(hwnd, i, state, mask)) return false;
        s = State(hwnd);
    }
    return s != nullptr;
}

// Makes `index` the one selected and focused row, as a tap or a key does.
bool ListSelectOnly(HWND hwnd, int index) {
    ListViewState* s = State(hwnd);
    for (int i = 0; s && i < s->model.RowCount(); ++i) {
        if (i == index) continue;
        if (!ListChangeState(hwnd, i, 0, LVIS_SELECTED | LVIS_FOCUSED)) return false;
        s = State(hwnd);
    }
    if (!s) return false;
    if (index < 0) return true;
    if (!ListChangeState(hwnd, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED)) return false;
    s = State(hwnd);
    if (!s) return false;
    s->selectionMark = index;
    ListEnsureVisible(hwnd, *s, index);
    return true;
}

int ListFocusedRow(const ListViewState& s) { return s.model.Next(-1, LVIS_FOCUSED); }

}  // namespace controls
