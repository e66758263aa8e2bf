/*
 * Runs the drop-down window of a combo box, from placing and opening it to painting, hit testing
 * and closing. The window keeps just its scroll position and highlight in a ListState; the texts,
 * font and row height are read from the box's ComboState whenever they are needed. OpenComboList
 * creates the window and gives it the mouse capture, so taps outside it arrive here too. A choice,
 * a tap outside or a lost capture ends in Finish, which destroys the window and then reports to
 * the box through ComboListClosed. DiscardComboList closes it without that report.
 */
#include "controls/combo/combo_list.h"

#include "controls/combo/combo_state.h"
#include "controls/painter.h"

#include <algorithm>

namespace controls {

namespace {

constexpr LPCWSTR kListClass = u"ComboLBox";
constexpr int kMaxRows = 8;

struct ListState {
    HWND combo = nullptr;
    int top = 0;
    // Index into the box's items, or -1 for no highlighted row.
    int highlight = -1;
    int rows = 0;  // rows that fit
    // Set before the window is torn down, so that messages sent during the teardown do not close
    // it a second time.
    bool closing = false;
};

ListState* State(HWND hwnd) { return StateOf<ListState>(hwnd); }

int RowHeight(const ListState& s) {
    const ComboState* c = ComboStateOf(s.combo);
    return c ? ComboItemHeight(s.combo, *c) : 16;
}

int Count(const ListState& s) {
    const ComboState* c = ComboStateOf(s.combo);
    return c ? c->items.Count() : 0;
}

bool HasStrip(const ListState& s) { return Count(s) > s.rows; }

int StripWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

// Keeps the last page full: with 20 items and 8 rows, top stays within 0 to 12. The inner max
// keeps the upper bound from going below 0 when there are fewer items than rows, as std::clamp
// needs ordered bounds.
void ClampTop(ListState& s) { s.top = std::clamp(s.top, 0, std::max(0, Count(s) - s.rows)); }

// Scrolls no further than needed to bring the row into view: with 8 rows and top 0, index 10 gives
// top 3, so the row becomes the last one shown.
void Show(HWND hwnd, ListState& s, int index) {
    if (index < s.top) s.top = index;
    if (index >= s.top + s.rows) s.top = index - s.rows + 1;
    ClampTop(s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

RECT RowRect(HWND hwnd, const ListState& s, int index) {
    RECT c;
    GetClientRect(hwnd, &c);
    const int h = RowHeight(s);
    const int y = (index - s.top) * h;
    return RECT{0, y, c.right - (HasStrip(s) ? StripWidth() : 0), y + h};
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    ListState* s = State(hwnd);
    const ComboState* c = s ? ComboStateOf(s->combo) : nullptr;
    RECT client;
    GetClientRect(hwnd, &client);
    paint::FillSys(dc, client, COLOR_WINDOW);
    if (s && c) {
        for (int i = s->top; i < std::min(c->items.Count(), s->top + s->rows); ++i) {
            const RECT r = RowRect(hwnd, *s, i);
            const bool hi = i == s->highlight;
            if (hi) paint::FillSys(dc, r, COLOR_HIGHLIGHT);
            RECT text{r.left + 2 * Scale(), r.top, r.right - 2 * Scale(), r.bottom};
            paint::Text(dc, text, c->items.At(i).text,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS, c->font.Get(),
                        GetSysColor(hi ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        }
        if (HasStrip(*s)) {
            const RECT strip{client.right - StripWidth(), 0, client.right, client.bottom};
            paint::FillSys(dc, strip, COLOR_SCROLLBAR);
            const int mid = (strip.top + strip.bottom) / 2;
            paint::ArrowGlyph(dc, RECT{strip.left, strip.top, strip.right, mid}, paint::Arrow::Up,
                              GetSysColor(COLOR_WINDOWTEXT));
            paint::ArrowGlyph(dc, RECT{strip.left, mid, strip.right, strip.bottom}, paint::Arrow::Down,
                              GetSysColor(COLOR_WINDOWTEXT));
            RECT line{strip.left, 0, strip.left + 1, client.bottom};
            paint::FillSys(dc, line, COLOR_WINDOWFRAME);
        }
    }
    EndPaint(hwnd, &ps);
}

// Takes client coordinates and returns an item index, or -1 off the rows. Negative points do occur
// while the mouse is captured, and must be refused before the division, which rounds toward zero
// and would turn a y just above the window into the top row.
int ItemAt(HWND hwnd, const ListState& s, POINT p) {
    RECT c;
    GetClientRect(hwnd, &c);
    if (p.x < 0 || p.y < 0 || p.x >= c.right - (HasStrip(s) ? StripWidth() : 0) || p.y >= c.bottom) return -1;
    const int i = s.top + p.y / RowHeight(s);
    return i < Count(s) ? i : -1;
}

// The order matters. ReleaseCapture sends WM_CAPTURECHANGED, which would come back here with -1 if
// closing were not already set. DestroyWindow frees the state in WM_DESTROY, so the box's handle
// is copied first and `s` is not used afterwards.
void Finish(HWND hwnd, int chosen) {
    ListState* s = State(hwnd);
    if (!s || s->closing) return;
    s->closing = true;
    const HWND combo = s->combo;
    if (GetCapture() == hwnd) ReleaseCapture();
    DestroyWindow(hwnd);
    ComboListClosed(combo, chosen);
}

LRESULT OnButtonDown(HWND hwnd, LPARAM lParam) {
    ListState* s = State(hwnd);
    if (!s) return 0;
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT c;
    GetClientRect(hwnd, &c);
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < c.right && p.y < c.bottom;
    if (!inside) {
        Finish(hwnd, -1);
        return 0;
    }
    if (HasStrip(*s) && p.x >= c.right - StripWidth()) {
        // The upper half of the strip pages up, the lower half down. With 20 items and 8 rows, top
        // goes 0, 8, then 16 cut to 12.
        s->top += p.y < c.bottom / 2 ? -s->rows : s->rows;
        ClampTop(*s);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    s->highlight = ItemAt(hwnd, *s, p);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    ListState* s = State(hwnd);
    if (!s || !(wParam & MK_LBUTTON)) return 0;
    const int i = ItemAt(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    // Dragging off the rows keeps the last highlight.
    if (i >= 0 && i != s->highlight) {
        s->highlight = i;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
}

LRESULT OnButtonUp(HWND hwnd, LPARAM lParam) {
    ListState* s = State(hwnd);
    if (!s) return 0;
    const int i = ItemAt(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    // Lifting the stylus off the rows chooses nothing and leaves the list open.
    if (i >= 0 && i == s->highlight) Finish(hwnd, i);
    return 0;
}

LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            auto s = std::make_unique<ListState>();
            s->combo = static_cast<HWND>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            AttachState(hwnd, std::move(s));
            return 0;
        }
        case WM_DESTROY:
            if (ListState* s = State(hwnd)) {
                // Clears the box's pointer only if it still names this window.
                if (ComboState* c = ComboStateOf(s->combo); c && c->list == hwnd) c->list = nullptr;
            }
            DetachState<ListState>(hwnd);
            return 0;
        case WM_PAINT: OnPaint(hwnd); return 0;
        // OnPaint fills the whole client area itself, so erasing first would only add flicker.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: return OnButtonDown(hwnd, lParam);
        case WM_MOUSEMOVE: return OnMouseMove(hwnd, wParam, lParam);
        case WM_LBUTTONUP: return OnButtonUp(hwnd, lParam);
        case WM_CAPTURECHANGED:
            // Someone else took the stylus: the list closes as if tapped away.
            if (ListState* s = State(hwnd); s && !s->closing && reinterpret_cast<HWND>(lParam) != hwnd)
                Finish(hwnd, -1);
            return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterComboList() { RegisterControlClass(kListClass, ListProc, CS_GLOBALCLASS); }

HWND OpenComboList(HWND combo) {
    ComboState* c = ComboStateOf(combo);
    if (!c) return nullptr;
    RECT box;
    GetWindowRect(combo, &box);
    const int rowH = ComboItemHeight(combo, *c);
    // An empty box still opens with one blank row; 3 items give 3 rows, 20 give 8.
    const int rows = std::max(1, std::min(c->items.Count(), kMaxRows));
    const int height = rows * rowH + 2;  // with its frame
    // Like every popup, never wider than the screen, and on it.
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    // The limit to the screen width also keeps the upper bound of the clamp below from going
    // negative.
    const int width = std::min(std::max<int>(c->droppedWidth, box.right - box.left), screenW);
    const int x = std::clamp(static_cast<int>(box.left), 0, screenW - width);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    int y = box.bottom;
    // On a screen 320 high, a box from 280 to 300 with a list 130 high opens at 150. If neither
    // side has room, the list stays below.
    if (y + height > screenH && box.top - height >= 0) y = box.top - height;  // no room below: open upwards
    const HWND owner = GetParent(combo) ? GetParent(combo) : combo;
    HWND list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kListClass, u"",
                                WS_POPUP | WS_BORDER, x, y, width, height, owner, nullptr, nullptr, combo);
    if (!list) return nullptr;
    ListState* s = State(list);
    // Must be set before Show, which scrolls by the row count.
    s->rows = rows;
    s->highlight = c->current;
    if (c->current >= 0) Show(list, *s, c->current);
    c->list = list;
    ShowWindow(list, SW_SHOWNOACTIVATE);
    SetCapture(list);
    return list;
}

void DiscardComboList(HWND list) {
    ListState* s = State(list);
    if (!s) return;
    // Makes the capture change that follows be ignored, so the box gets no ComboListClosed call.
    s->closing = true;
    if (GetCapture() == list) ReleaseCapture();
    DestroyWindow(list);
}

void ComboListHighlight(HWND list, int index) {
    ListState* s = State(list);
    if (!s || index < 0 || index >= Count(*s)) return;
    s->highlight = index;
    Show(list, *s, index);
}

int ComboListHighlighted(HWND list) {
    const ListState* s = State(list);
    return s ? s->highlight : -1;
}

// Returns false and leaves `screen` untouched when the item is scrolled out of view or does not
// exist.
bool ComboListItemRect(HWND list, int index, RECT& screen) {
    ListState* s = State(list);
    if (!s || index < s->top || index >= s->top + s->rows || index >= Count(*s)) return false;
    screen = RowRect(list, *s, index);
    POINT p[2] = {{screen.left, screen.top}, {screen.right, screen.bottom}};
    MapWindowPoints(list, nullptr, p, 2);
    screen = RECT{p[0].x, p[0].y, p[1].x, p[1].y};
    return true;
}

}  // namespace controls
