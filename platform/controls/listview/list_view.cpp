// The list view's window procedure: stylus (selection, double tap, the
// scroll strip, the tap that starts editing), keys, focus and its part of
// the state dump.
#include "controls/listview/list_view.h"

#include "controls/listview/list_view_state.h"
#include "controls/painter.h"

#include <platform/state_dump.h>

#include <algorithm>
#include <cstdlib>

namespace controls {

namespace {

constexpr UINT_PTR kEditTimer = 1;
// Delay between the release that asks for editing and the editor opening. OnButtonDown kills the
// timer, so the second press of a double tap that comes within this time stops the edit.
constexpr UINT kEditDelayMs = 500;
constexpr DWORD kDoubleTapMs = 500;

ListViewState* State(HWND hwnd) { return StateOf<ListViewState>(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// Returns the alive flag that NotifyParent fills in. The parent may destroy the list while
// handling the notification, so on false a caller has to return without touching the window or its
// state again.
bool NotifyItem(HWND hwnd, UINT code, int index, POINT at) {
    NMITEMACTIVATE nm{};
    nm.iItem = index;
    nm.ptAction = at;
    bool alive = true;
    NotifyParent(hwnd, nm.hdr, code, &alive);
    return alive;
}

LRESULT OnCreate(HWND hwnd) {
    AttachState(hwnd, std::make_unique<ListViewState>());
    return 0;
}

// The image lists are released while the state is still attached, because their handles live
// there; DetachState therefore comes last.
void OnDestroy(HWND hwnd) {
    KillTimer(hwnd, kEditTimer);
    if (ListViewState* s = State(hwnd)) {
        s->editor = nullptr;  // the edit goes with its parent
        // The list owns its image lists unless they are shared: a program
        // that keeps one (the system's) detaches it first or says so.
        if (!(Style(hwnd) & LVS_SHAREIMAGELISTS)) {
            if (s->smallImages) ImageList_Destroy(s->smallImages);
            // One handle may sit in more than one slot, so each slot is compared with those before
            // it and a shared handle is destroyed once.
            if (s->normalImages && s->normalImages != s->smallImages) ImageList_Destroy(s->normalImages);
            if (s->stateImages && s->stateImages != s->smallImages && s->stateImages != s->normalImages)
                ImageList_Destroy(s->stateImages);
        }
    }
    DetachState<ListViewState>(hwnd);
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // BeginPaint and EndPaint run even without a state: they validate the update region, and
    // without them WM_PAINT would keep coming back.
    if (ListViewState* s = State(hwnd)) PaintListView(hwnd, *s, dc);
    EndPaint(hwnd, &ps);
}

// Handles a press on the scroll strip. Line and page steps pass unchecked positions because
// ListSetTop clamps them: a step up from row 0 asks for -1 and stays at 0.
LRESULT OnStripDown(HWND hwnd, ListViewState& s, POINT p) {
    const RECT strip = ListStripRect(hwnd, s);
    const ScrollModel m = ListScrollModel(hwnd, s);
    const int page = ListRowsPerPage(hwnd, s);
    switch (m.HitTest(strip, true, p)) {
        case ScrollModel::Part::LineUp: ListSetTop(hwnd, s, s.top - 1); break;
        case ScrollModel::Part::LineDown: ListSetTop(hwnd, s, s.top + 1); break;
        case ScrollModel::Part::PageUp: ListSetTop(hwnd, s, s.top - page); break;
        case ScrollModel::Part::PageDown: ListSetTop(hwnd, s, s.top + page); break;
        case ScrollModel::Part::Thumb: {
            s.thumbDrag = true;
            // How far below the thumb's top edge the press landed. OnMouseMove subtracts it, so
            // the thumb keeps its place under the stylus instead of jumping its top edge there.
            s.thumbGrab = p.y - m.ThumbRect(strip, true).top;
            // With the capture held, moves and the release still arrive when the stylus leaves the
            // window.
            SetCapture(hwnd);
            break;
        }
        default: break;
    }
    return 0;
}

// Ending an edit, moving the focus, changing the selection and notifying can all run the parent's
// code, which may destroy the list. The state is therefore fetched again after the first two, and
// everything needed from it is read or stored before the selection changes.
LRESULT OnButtonDown(HWND hwnd, LPARAM lParam) {
    ListViewState* s = State(hwnd);
    if (!s) return 0;
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    KillTimer(hwnd, kEditTimer);
    // Read before the edit ends, because EndListLabelEdit can hand the focus back to the list. A
    // tap that closes an open editor thus finds hadFocus false and doesn't start another edit.
    const bool hadFocus = GetFocus() == hwnd;
    if (s->editor) EndListLabelEdit(hwnd, true);
    if (!State(hwnd)) return 0;
    if (GetFocus() != hwnd) SetFocus(hwnd);
    s = State(hwnd);
    if (!s) return 0;
    if (ListHasStrip(hwnd, *s) && p.x >= ListStripRect(hwnd, *s).left && p.y >= ListHeaderHeight(hwnd, *s)) {
        return OnStripDown(hwnd, *s, p);
    }
    if (p.y < ListHeaderHeight(hwnd, *s)) return 0;  // the header: column clicks are not reported
    int column = -1;
    const int index = ListHitTest(hwnd, *s, p, &column);
    const ListRow* row = s->model.ValidRow(index) ? &s->model.Row(index) : nullptr;
    const bool wasCurrent = row && (row->state & LVIS_SELECTED) && (row->state & LVIS_FOCUSED) && hadFocus;
    const DWORD now = static_cast<DWORD>(GetMessageTime());
    const int slop = GetSystemMetrics(SM_CXDOUBLECLK);
    // The subtraction is unsigned, so it stays right when the message clock wraps: a tap at
    // 0xFFFFFFF0 followed by one at 0x10 gives 0x20, or 32 ms. The second tap must also hit the
    // same row within the system's double-click distance.
    const bool doubleTap = index >= 0 && index == s->lastTapItem && now - s->lastTapTime <= kDoubleTapMs &&
                           std::abs(p.x - s->lastTapPoint.x) <= slop && std::abs(p.y - s->lastTapPoint.y) <= slop;
    s->lastTapTime = now;
    s->lastTapPoint = p;
    // Forgetting the row after a double tap makes a quick third tap count as a fresh first one,
    // not as another double tap.
    s->lastTapItem = doubleTap ? -1 : index;
    s->tapItem = index;
    // A second tap on the current row's label starts editing, unless it
    // turns out to be a double tap.
    const RECT label = index >= 0 ? ListLabelRect(hwnd, *s, index) : RECT{};
    // The test against label.left leaves out taps on the icon. The flag is just a request;
    // OnButtonUp decides whether the timer starts.
    s->editOnRelease = wasCurrent && !doubleTap && (Style(hwnd) & LVS_EDITLABELS) && column == 0 && p.x >= label.left;
    if (index < 0) {
        // A tap below the last row clears the selection but leaves the focused row as it is.
        if (!ListSetStateAll(hwnd, 0, LVIS_SELECTED)) return 0;
    } else if (!ListSelectOnly(hwnd, index)) {
        return 0;
    }
    if (doubleTap) {
        // The double click goes first, and the activation follows if the list outlived it.
        if (!NotifyItem(hwnd, NM_DBLCLK, index, p)) return 0;
        NotifyItem(hwnd, LVN_ITEMACTIVATE, index, p);
    }
    return 0;
}

LRESULT OnMouseMove(HWND hwnd, LPARAM lParam) {
    ListViewState* s = State(hwnd);
    if (!s || !s->thumbDrag) return 0;
    const RECT strip = ListStripRect(hwnd, *s);
    const ScrollModel m = ListScrollModel(hwnd, *s);
    // Undoes the grab distance and counts from one strip width below the strip's top. With y 100,
    // grab 5, strip top 20 and width 13 the offset is 62.
    const int offset = GET_Y_LPARAM(lParam) - s->thumbGrab - strip.top - (strip.right - strip.left);
    ListSetTop(hwnd, *s, m.PosForThumbOffset(strip, true, offset));
    return 0;
}

LRESULT OnButtonUp(HWND hwnd, LPARAM lParam) {
    ListViewState* s = State(hwnd);
    if (!s) return 0;
    if (s->thumbDrag) {
        // Cleared before the capture is released, since ReleaseCapture sends WM_CAPTURECHANGED
        // back into this procedure. The end of a drag reports no click.
        s->thumbDrag = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    }
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const int index = s->tapItem;
    s->tapItem = -1;
    // Editing needs the release to land on the row that was pressed; sliding off it cancels the
    // request.
    if (s->editOnRelease && index >= 0 && ListHitTest(hwnd, *s, p, nullptr) == index)
        SetTimer(hwnd, kEditTimer, kEditDelayMs, nullptr);
    s->editOnRelease = false;
    // A release away from the rows is reported too, with index -1. The notification is last, so
    // nothing touches the state after the parent has run.
    NotifyItem(hwnd, NM_CLICK, index, p);
    return 0;
}

// The parent hears of the key before the list acts on it, and may change the rows or destroy the
// list, so count and focus are read afterwards.
LRESULT OnKeyDown(HWND hwnd, WPARAM key) {
    NMLVKEYDOWN nk{};
    nk.wVKey = static_cast<WORD>(key);
    bool alive = true;
    NotifyParent(hwnd, nk.hdr, LVN_KEYDOWN, &alive);
    ListViewState* s = State(hwnd);
    if (!alive || !s) return 0;
    const int count = s->model.RowCount();
    if (count == 0) return 0;
    const int focus = ListFocusedRow(*s);
    const int page = ListRowsPerPage(hwnd, *s);
    int target = -1;
    switch (key) {
        case VK_DOWN: target = focus < 0 ? 0 : std::min(focus + 1, count - 1); break;
        case VK_UP: target = focus < 0 ? 0 : std::max(focus - 1, 0); break;
        case VK_HOME: target = 0; break;
        case VK_END: target = count - 1; break;
        // A page step moves one row less than a page, which keeps one row of the old page in view.
        // From row 3 with 10 rows a page it goes to 12, or to 7 if the list has 8 rows. No focused
        // row counts as row 0.
        case VK_NEXT: target = std::min(std::max(focus, 0) + page - 1, count - 1); break;
        case VK_PRIOR: target = std::max(std::max(focus, 0) - page + 1, 0); break;
        case VK_RETURN: {
            if (!NotifyItem(hwnd, NM_RETURN, focus, POINT{})) return 0;
            if (focus >= 0) NotifyItem(hwnd, LVN_ITEMACTIVATE, focus, POINT{});
            return 0;
        }
        case VK_F2:
            if (focus >= 0 && (Style(hwnd) & LVS_EDITLABELS)) BeginListLabelEdit(hwnd, focus);
            return 0;
        default: return 0;
    }
    // When the key can't move the focus, as with Down on the last row, no selection change is
    // made, but the row is scrolled back into view.
    if (target >= 0 && target != focus) ListSelectOnly(hwnd, target);
    else if (target >= 0) ListEnsureVisible(hwnd, *s, target);
    return 0;
}

void OnFocus(HWND hwnd, bool gained) {
    ListViewState* s = State(hwnd);
    if (!s) return;
    s->focused = gained;
    Redraw(hwnd);
    NMHDR h{};
    NotifyParent(hwnd, h, gained ? NM_SETFOCUS : NM_KILLFOCUS);
}

// Lists each row with its first stored text, but gives a rectangle just to those within the
// current page of a visible window. The index serves as the item's id.
void DumpListView(HWND hwnd, platform::WindowDumpDetails& details) {
    ListViewState* s = State(hwnd);
    if (!s) return;
    const int page = ListRowsPerPage(hwnd, *s);
    for (int i = 0; i < s->model.RowCount(); ++i) {
        platform::DumpItem item;
        item.text = s->model.Row(i).Text(0);
        item.id = i;
        item.selected = (s->model.Row(i).state & LVIS_SELECTED) != 0;
        if (IsWindowVisible(hwnd) && i >= s->top && i < s->top + page) {
            RECT r = ListRowRect(hwnd, *s, i);
            POINT p[2] = {{r.left, r.top}, {r.right, r.bottom}};
            // Mapping to a null window turns the two corners into screen coordinates.
            MapWindowPoints(hwnd, nullptr, p, 2);
            item.rect = RECT{p[0].x, p[0].y, p[1].x, p[1].y};
        }
        details.items.push_back(std::move(item));
    }
}

}  // namespace

ListViewState* ListViewStateOf(HWND hwnd) { return StateOf<ListViewState>(hwnd); }

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnCreate(hwnd);
        case WM_DESTROY: OnDestroy(hwnd); return 0;
        case WM_PAINT: OnPaint(hwnd); return 0;
        // Claims the erase as done, which avoids flicker and leaves the background to the painting
        // code.
        case WM_ERASEBKGND: return 1;
        case WM_SIZE:
            // Setting the same top again runs the clamp for the new size. With 20 rows and top 15,
            // growing from 5 to 10 rows a page moves top to 10.
            if (ListViewState* s = State(hwnd)) ListSetTop(hwnd, *s, s->top);
            Redraw(hwnd);
            return 0;
        case WM_LBUTTONDOWN: return OnButtonDown(hwnd, lParam);
        case WM_MOUSEMOVE: return OnMouseMove(hwnd, lParam);
        case WM_LBUTTONUP: return OnButtonUp(hwnd, lParam);
        case WM_CAPTURECHANGED:
            // Covers a capture taken away in mid-drag, after which no release may arrive to end
            // it.
            if (ListViewState* s = State(hwnd)) s->thumbDrag = false;
            return 0;
        case WM_TIMER:
            if (wParam == kEditTimer) {
                // Window timers repeat, so it is stopped at once to fire a single time.
                KillTimer(hwnd, kEditTimer);
                if (ListViewState* s = State(hwnd)) {
                    // The row focused now is edited, not the one tapped, and the edit is dropped
                    // if the focus has left the list meanwhile.
                    const int focus = ListFocusedRow(*s);
                    if (focus >= 0 && GetFocus() == hwnd) BeginListLabelEdit(hwnd, focus);
                }
            }
            return 0;
        case WM_KEYDOWN: return OnKeyDown(hwnd, wParam);
        case WM_SETFOCUS: OnFocus(hwnd, true); return 0;
        case WM_KILLFOCUS: OnFocus(hwnd, false); return 0;
        case WM_ENABLE: Redraw(hwnd); return 0;
        case WM_SETFONT:
            if (ListViewState* s = State(hwnd)) s->font.Set(reinterpret_cast<HFONT>(wParam));
            if (LOWORD(lParam)) Redraw(hwnd);
            return 0;
        case WM_GETFONT: return State(hwnd) ? reinterpret_cast<LRESULT>(State(hwnd)->font.Raw()) : 0;
        // Keeps a dialog from using the arrow keys to move between its controls.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_STYLECHANGED: Redraw(hwnd); return 0;
        default:
            // Messages that come before WM_CREATE has attached a state, or after WM_DESTROY has
            // detached it, get the default handling.
            if (ListViewState* s = State(hwnd)) return ListViewMessage(hwnd, *s, message, wParam, lParam);
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterListView() {
    RegisterControlClass(WC_LISTVIEW, ListViewProc);
    platform::SetWindowDumpHook(WC_LISTVIEW, DumpListView);
}

}  // namespace controls
