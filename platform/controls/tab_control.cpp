/*
 * Shows one row of tabs along the top or bottom of the window and tracks which one is current.
 * TabControlProc owns a TabState from WM_CREATE to WM_DESTROY; TabMessage answers the TCM messages
 * on it. Painting, hit-testing, item rectangles and the dump all take their layout from TabRects,
 * so they agree with one another. A choice by stylus or arrow key goes through UserSelect, which
 * asks and tells the parent, while TCM_SETCURSEL changes the current tab without notifying. Page
 * contents are the parent's concern: TCM_ADJUSTRECT only tells it how much room the row takes.
 */
#include "controls/tab_control.h"

#include "controls/control_base.h"
#include "controls/painter.h"

#include <platform/state_dump.h>

#include <algorithm>
#include <vector>

namespace controls {

namespace {

struct Tab {
    std::u16string text;
    int image = -1;
    LPARAM data = 0;
};

struct TabState {
    FontSlot font;
    std::vector<Tab> tabs;
    // Index of the current tab, -1 exactly when there are no tabs; inserting and deleting below
    // keep it so.
    int current = -1;
    bool focused = false;
    HIMAGELIST images = nullptr;
    int fixedWidth = 0;
    int fixedHeight = 0;
};

TabState* State(HWND hwnd) { return StateOf<TabState>(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
bool Bottom(HWND hwnd) { return (Style(hwnd) & TCS_BOTTOM) != 0; }
bool Valid(const TabState& s, int i) { return i >= 0 && i < static_cast<int>(s.tabs.size()); }
void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// A height set by TCM_SETITEMSIZE wins over the height derived from the font.
int RowHeight(const TabState& s) {
    return s.fixedHeight > 0 ? s.fixedHeight : paint::LineHeight(s.font.Get()) + 6 * Scale();
}

// The tabs' rectangles in one row, in client coordinates.
std::vector<RECT> TabRects(HWND hwnd, const TabState& s) {
    RECT c;
    GetClientRect(hwnd, &c);
    const int h = RowHeight(s);
    const int top = Bottom(hwnd) ? c.bottom - h : 0;
    std::vector<RECT> rects;
    int x = 0;
    for (const Tab& t : s.tabs) {
        // The fixed width counts only with TCS_FIXEDWIDTH and a width above 0. Otherwise, if
        // Scale() is 1, texts 30 and 40 pixels wide give tabs of 42 and 52, lying at 0..42 and
        // 42..94. The row is not wrapped or cut at the window's right edge.
        const int w = (Style(hwnd) & TCS_FIXEDWIDTH) && s.fixedWidth > 0
                          ? s.fixedWidth
                          : paint::TextWidth(s.font.Get(), t.text) + 12 * Scale();
        rects.push_back(RECT{x, top, x + w, top + h});
        x += w;
    }
    return rects;
}

// Makes `index` current as the user asks; the parent may refuse.
void UserSelect(HWND hwnd, int index) {
    TabState* s = State(hwnd);
    // The range check also makes the arrow keys stop at the first and last tab, because the key
    // handler passes current - 1 or current + 1 unchecked.
    if (!s || !Valid(*s, index) || index == s->current) return;
    NMHDR h{};
    bool alive = true;
    // A nonzero answer to TCN_SELCHANGING refuses the change. The parent's handler may also
    // destroy the window or alter the tabs, so the state is fetched and the index checked again
    // before use.
    if (NotifyParent(hwnd, h, TCN_SELCHANGING, &alive) || !alive) return;
    s = State(hwnd);
    if (!s || !Valid(*s, index)) return;
    // Set before TCN_SELCHANGE, so a parent that reads TCM_GETCURSEL in its handler sees the new
    // tab.
    s->current = index;
    Redraw(hwnd);
    NotifyParent(hwnd, h, TCN_SELCHANGE);
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT c;
    GetClientRect(hwnd, &c);
    TabState* s = State(hwnd);
    paint::FillSys(dc, c, COLOR_WINDOW);
    if (s) {
        const std::vector<RECT> rects = TabRects(hwnd, *s);
        const bool bottom = Bottom(hwnd);
        const int h = RowHeight(*s);
        // The line is the edge of the row that touches the page. With a row 20 high in a window
        // 200 high it is y = 19 for tabs at the top and y = 180 for tabs at the bottom.
        const int lineY = bottom ? c.bottom - h : h - 1;
        const RECT band{c.left, bottom ? c.bottom - h : 0, c.right, bottom ? c.bottom : h};
        paint::FillSys(dc, band, COLOR_BTNFACE);
        const RECT line{c.left, lineY, c.right, lineY + 1};
        paint::FillSys(dc, line, COLOR_WINDOWFRAME);
        // Tabs are drawn after the line, since the current one has to paint over its part of it.
        for (size_t i = 0; i < rects.size(); ++i) {
            const bool cur = static_cast<int>(i) == s->current;
            RECT r = rects[i];
            if (cur) {
                // The current tab joins the page: white, open towards it.
                paint::FillSys(dc, r, COLOR_WINDOW);
                paint::Frame(dc, r, GetSysColor(COLOR_WINDOWFRAME));
                // Clears the frame edge facing the page but leaves one pixel at each side, so the
                // tab's side borders stay whole.
                const RECT open = bottom ? RECT{r.left + 1, r.top, r.right - 1, r.top + 1}
                                         : RECT{r.left + 1, r.bottom - 1, r.right - 1, r.bottom};
                paint::FillSys(dc, open, COLOR_WINDOW);
            } else {
                // Other tabs get only a short divider at their right edge and keep the face colour
                // of the band.
                const RECT divider{r.right - 1, r.top + 3 * Scale(), r.right, r.bottom - 3 * Scale()};
                paint::FillSys(dc, divider, COLOR_BTNSHADOW);
            }
            paint::Text(dc, r, s->tabs[i].text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, s->font.Get(),
                        GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            // The focus mark sits inside the current tab and is drawn last so that the fill and
            // text do not cover it.
            if (cur && s->focused) {
                const RECT f{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
                paint::FocusMark(dc, f);
            }
        }
    }
    EndPaint(hwnd, &ps);
}

int TabAt(HWND hwnd, const TabState& s, POINT p) {
    const std::vector<RECT> rects = TabRects(hwnd, s);
    for (size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        // Right and bottom edges are excluded, so a point on the border of two tabs belongs to the
        // right-hand one alone.
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return static_cast<int>(i);
    }
    return -1;
}

LRESULT OnButtonDown(HWND hwnd, LPARAM lParam) {
    TabState* s = State(hwnd);
    if (!s) return 0;
    const int i = TabAt(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (i < 0) return 0;
    // Focus is taken before the selection changes. UserSelect fetches the state anew, so `s` is
    // not relied on after handlers have run.
    if (!(Style(hwnd) & TCS_FOCUSNEVER) && GetFocus() != hwnd) SetFocus(hwnd);
    UserSelect(hwnd, i);
    // The selection notifications may have destroyed the window. NM_CLICK is sent even when the
    // tab was already current or the parent refused the change.
    if (IsWindow(hwnd)) {
        NMHDR h{};
        NotifyParent(hwnd, h, NM_CLICK);
    }
    return 0;
}

void ReadItem(Tab& t, const TCITEMW& item) {
    // Only the fields named in the mask change; a null text pointer leaves the old text, so
    // TCM_SETITEMW can update one field alone.
    if ((item.mask & TCIF_TEXT) && item.pszText) t.text = item.pszText;
    if (item.mask & TCIF_IMAGE) t.image = item.iImage;
    if (item.mask & TCIF_PARAM) t.data = item.lParam;
}

LRESULT TabMessage(HWND hwnd, TabState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    // Narrowed as a signed value, so an index of -1 arrives as negative and is turned away by the
    // checks below.
    const int index = static_cast<int>(static_cast<intptr_t>(wParam));
    switch (message) {
        case TCM_INSERTITEMW: {
            const auto* item = reinterpret_cast<const TCITEMW*>(lParam);
            if (!item || index < 0) return -1;
            // An index past the end appends, and the index really used is returned.
            const int at = std::min(index, static_cast<int>(s.tabs.size()));
            Tab t;
            ReadItem(t, *item);
            s.tabs.insert(s.tabs.begin() + at, std::move(t));
            // The first tab becomes current by itself, without a notification. Otherwise the index
            // follows its tab: with B current in A, B, C, inserting at 0 moves `current` from 1 to
            // 2, still B.
            if (s.current < 0) s.current = 0;
            else if (s.current >= at && s.tabs.size() > 1) ++s.current;
            Redraw(hwnd);
            return at;
        }
        case TCM_SETITEMW: {
            const auto* item = reinterpret_cast<const TCITEMW*>(lParam);
            if (!item || !Valid(s, index)) return FALSE;
            ReadItem(s.tabs[static_cast<size_t>(index)], *item);
            Redraw(hwnd);
            return TRUE;
        }
        case TCM_GETITEMW: {
            auto* item = reinterpret_cast<TCITEMW*>(lParam);
            if (!item || !Valid(s, index)) return FALSE;
            const Tab& t = s.tabs[static_cast<size_t>(index)];
            if (item->mask & TCIF_TEXT) CopyOut(t.text, item->pszText, item->cchTextMax);
            if (item->mask & TCIF_IMAGE) item->iImage = t.image;
            if (item->mask & TCIF_PARAM) item->lParam = t.data;
            return TRUE;
        }
        case TCM_DELETEITEM:
            if (!Valid(s, index)) return FALSE;
            s.tabs.erase(s.tabs.begin() + index);
            // Deleting the current tab selects the one that moves into its place, or the new last
            // one: removing index 2 of three tabs leaves min(2, 1) = 1. Deleting an earlier tab
            // lowers the index so that the same tab stays current. The parent is not notified.
            if (s.current == index)
                s.current = s.tabs.empty() ? -1 : std::min(index, static_cast<int>(s.tabs.size()) - 1);
            else if (s.current > index) --s.current;
            Redraw(hwnd);
            return TRUE;
        case TCM_DELETEALLITEMS:
            s.tabs.clear();
            s.current = -1;
            Redraw(hwnd);
            return TRUE;
        case TCM_GETITEMCOUNT: return static_cast<LRESULT>(s.tabs.size());
        case TCM_GETCURSEL:
        case TCM_GETCURFOCUS: return s.current;
        case TCM_SETCURSEL:
        case TCM_SETCURFOCUS: {
            // An index out of range leaves the selection alone; -1 is also what a control without
            // tabs reports as its current index.
            if (!Valid(s, index)) return -1;
            const int old = s.current;
            s.current = index;
            Redraw(hwnd);
            return old;
        }
        case TCM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            // TabRects gives one rectangle per tab in the same order, so an index valid for the
            // tabs is valid for its result.
            if (!r || !Valid(s, index)) return FALSE;
            *r = TabRects(hwnd, s)[static_cast<size_t>(index)];
            return TRUE;
        }
        case TCM_HITTEST: {
            auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
            if (!info) return -1;
            const int i = TabAt(hwnd, s, info->pt);
            info->flags = i < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
            return i;
        }
        case TCM_ADJUSTRECT: {
            // TRUE: from a page area to the control's; FALSE: the other way.
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r) return 0;
            // Only the side with the row moves. With a row 20 high at the top, FALSE turns top 0
            // into 20 and TRUE turns 20 back into 0; at the bottom, FALSE turns bottom 200 into
            // 180.
            const int h = RowHeight(s);
            if (Bottom(hwnd)) r->bottom += wParam ? h : -h;
            else r->top += wParam ? -h : h;
            return 0;
        }
        case TCM_SETITEMSIZE: {
            const LRESULT old = MAKELRESULT(s.fixedWidth, s.fixedHeight);
            // A width of 0 returns to widths measured from the text, while a height of 0 keeps the
            // height already set.
            s.fixedWidth = LOWORD(lParam);
            if (HIWORD(lParam)) s.fixedHeight = HIWORD(lParam);
            Redraw(hwnd);
            return old;
        }
        case TCM_SETIMAGELIST: {
            const HIMAGELIST old = s.images;
            s.images = reinterpret_cast<HIMAGELIST>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(s.images);
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void DumpTabs(HWND hwnd, platform::WindowDumpDetails& details) {
    TabState* s = State(hwnd);
    if (!s) return;
    const std::vector<RECT> rects = TabRects(hwnd, *s);
    for (size_t i = 0; i < s->tabs.size(); ++i) {
        platform::DumpItem item;
        item.text = s->tabs[i].text;
        item.id = static_cast<int>(i);
        item.selected = static_cast<int>(i) == s->current;
        // For a hidden window the item's rectangle is left unset, though its text, index and
        // selection are still listed.
        if (IsWindowVisible(hwnd)) {
            POINT p[2] = {{rects[i].left, rects[i].top}, {rects[i].right, rects[i].bottom}};
            // A null target maps to screen coordinates; both corners of the tab are converted in
            // one call.
            MapWindowPoints(hwnd, nullptr, p, 2);
            item.rect = RECT{p[0].x, p[0].y, p[1].x, p[1].y};
        }
        details.items.push_back(std::move(item));
    }
}

}  // namespace

LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: AttachState(hwnd, std::make_unique<TabState>()); return 0;
        case WM_DESTROY: DetachState<TabState>(hwnd); return 0;
        case WM_PAINT: OnPaint(hwnd); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: return OnButtonDown(hwnd, lParam);
        case WM_KEYDOWN:
            if (TabState* s = State(hwnd); s && (wParam == VK_LEFT || wParam == VK_RIGHT)) {
                UserSelect(hwnd, s->current + (wParam == VK_RIGHT ? 1 : -1));
            }
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The flag is stored before the redraw, because OnPaint reads it to decide on the
            // focus mark.
            if (TabState* s = State(hwnd)) s->focused = message == WM_SETFOCUS;
            Redraw(hwnd);
            return 0;
        // The band spans the full width and a bottom row hangs from the lower edge, so a new size
        // affects the whole drawing.
        case WM_SIZE: Redraw(hwnd); return 0;
        case WM_SETFONT:
            if (TabState* s = State(hwnd)) s->font.Set(reinterpret_cast<HFONT>(wParam));
            if (LOWORD(lParam)) Redraw(hwnd);
            return 0;
        case WM_GETFONT: return State(hwnd) ? reinterpret_cast<LRESULT>(State(hwnd)->font.Raw()) : 0;
        // Asks the dialog manager to leave the arrow keys to this control, where WM_KEYDOWN uses
        // left and right to change tabs.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        default:
            if (TabState* s = State(hwnd)) return TabMessage(hwnd, *s, message, wParam, lParam);
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterTabControl() {
    RegisterControlClass(WC_TABCONTROL, TabControlProc);
    // The dump hook is registered under the same class name as the window procedure, so DumpTabs
    // finds a TabState behind the windows it is given.
    platform::SetWindowDumpHook(WC_TABCONTROL, DumpTabs);
}

}  // namespace controls
