#include "device/dialog_scroller.h"

#include "device/shell_layout.h"

#include <platform/controls.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace device {

namespace {

struct Scroller {
    WNDPROC original = nullptr;
    HWND bar = nullptr;
    int offset = 0;         // how far the controls are moved up
    int extent = 0;         // the height the controls need
    int naturalHeight = 0;  // a small dialog's own height, before it shrank
    bool dragging = false;
    int dragY = 0;
    int dragOffset = 0;
    // Controls narrowed to keep clear of the bar while it shows, and by how much.
    std::vector<std::pair<HWND, int>> narrowed;
};

bool g_enabled = true;

std::map<HWND, Scroller>& Scrollers() {
    static std::map<HWND, Scroller> scrollers;
    return scrollers;
}

Scroller* Find(HWND hwnd) {
    auto it = Scrollers().find(hwnd);
    return it == Scrollers().end() ? nullptr : &it->second;
}

int Margin() { return 2 * Scale(); }

int Room(HWND hwnd) {
    RECT c;
    GetClientRect(hwnd, &c);
    return c.bottom - c.top;
}

RECT ChildRect(HWND dialog, HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool Popup(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) == 0; }

int MeasureExtent(HWND hwnd, const Scroller& s) {
    int bottom = 0;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c == s.bar || !(GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE)) continue;
        bottom = std::max<int>(bottom, ChildRect(hwnd, c).bottom + s.offset);
    }
    return bottom > 0 ? bottom + Margin() : 0;
}

void MoveControls(HWND hwnd, const Scroller& s, int dy) {
    if (dy == 0) return;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c == s.bar) continue;
        const RECT r = ChildRect(hwnd, c);
        SetWindowPos(c, nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Gives the narrowed controls their widths back.
void Widen(HWND hwnd, Scroller& s) {
    for (const auto& [c, by] : s.narrowed) {
        if (!IsWindow(c) || GetParent(c) != hwnd) continue;
        const RECT r = ChildRect(hwnd, c);
        SetWindowPos(c, nullptr, 0, 0, r.right - r.left + by, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    s.narrowed.clear();
}

// Controls that reach under the bar give up that much of their width, so
// that their right ends (a combo box's button) stay in reach.
void Narrow(HWND hwnd, Scroller& s, int barLeft) {
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c == s.bar) continue;
        const RECT r = ChildRect(hwnd, c);
        const int by = r.right - barLeft;
        if (by <= 0 || r.left >= barLeft) continue;
        SetWindowPos(c, nullptr, 0, 0, r.right - r.left - by, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        s.narrowed.emplace_back(c, by);
    }
}

void UpdateBar(HWND hwnd, Scroller& s) {
    const int room = Room(hwnd);
    if (s.extent <= room) {
        if (s.bar) ShowWindow(s.bar, SW_HIDE);
        Widen(hwnd, s);
        return;
    }
    RECT c;
    GetClientRect(hwnd, &c);
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    if (s.narrowed.empty()) Narrow(hwnd, s, c.right - w);
    if (!s.bar || !IsWindow(s.bar)) {
        s.bar = CreateWindowExW(0, WC_SCROLLBAR, u"", WS_CHILD | SBS_VERT, c.right - w, 0, w, room, hwnd, nullptr,
                                nullptr, nullptr);
        if (!s.bar) return;
    }
    SetWindowPos(s.bar, HWND_TOP, c.right - w, 0, w, room, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = s.extent - 1;
    si.nPage = static_cast<UINT>(room);
    si.nPos = s.offset;
    SendMessageW(s.bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
}

void ScrollTo(HWND hwnd, Scroller& s, int offset) {
    offset = std::clamp(offset, 0, std::max(0, s.extent - Room(hwnd)));
    if (offset == s.offset) return;
    const int dy = s.offset - offset;
    s.offset = offset;
    MoveControls(hwnd, s, dy);
    UpdateBar(hwnd, s);
}

// Brings `control`, a descendant of the dialog, into the dialog's view.
void Reveal(HWND hwnd, Scroller& s, HWND control) {
    const int room = Room(hwnd);
    if (s.extent <= room) return;
    const RECT r = ChildRect(hwnd, control);
    if (r.bottom - r.top > room) {
        // Taller than the room: its middle in the middle of the room.
        ScrollTo(hwnd, s, s.offset + (r.top + r.bottom) / 2 - room / 2);
    } else if (r.top < 0) {
        ScrollTo(hwnd, s, s.offset + r.top - Margin());
    } else if (r.bottom > room) {
        const int down = std::min(r.bottom - room + Margin(), r.top);
        ScrollTo(hwnd, s, s.offset + down);
    }
}

void RevealFocus(HWND hwnd, Scroller& s) {
    const HWND focus = GetFocus();
    if (focus && IsChild(hwnd, focus)) Reveal(hwnd, s, focus);
}

void Refit(HWND hwnd, Scroller& s) {
    s.extent = MeasureExtent(hwnd, s);
    const int most = std::max(0, s.extent - Room(hwnd));
    if (s.offset > most) {
        MoveControls(hwnd, s, s.offset - most);
        s.offset = most;
    }
    UpdateBar(hwnd, s);
    RevealFocus(hwnd, s);
}

// A small centred dialog stays within the visible desktop: above the input
// panel when it is up, shrunk to the room when it is taller, and back to its
// own height when there is room again.
void KeepOnDesktop(HWND hwnd, Scroller& s) {
    if (!Popup(hwnd) || !(GetWindowLongW(hwnd, GWL_STYLE) & DS_CENTER)) return;
    RECT r;
    GetWindowRect(hwnd, &r);
    const RECT desk = VisibleDesktop();
    const int height = std::min(s.naturalHeight, static_cast<int>(desk.bottom - desk.top));
    int top = r.top;
    if (top + height > desk.bottom) top = desk.bottom - height;
    if (top < desk.top) top = desk.top;
    if (top != r.top || height != r.bottom - r.top)
        SetWindowPos(hwnd, nullptr, r.left, top, r.right - r.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT OnScrollBar(HWND hwnd, Scroller& s, WPARAM wParam) {
    const int line = 12 * Scale(), page = std::max(line, Room(hwnd) - line);
    int to = s.offset;
    switch (LOWORD(wParam)) {
        case SB_LINEUP: to -= line; break;
        case SB_LINEDOWN: to += line; break;
        case SB_PAGEUP: to -= page; break;
        case SB_PAGEDOWN: to += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: to = static_cast<short>(HIWORD(wParam)); break;
        case SB_TOP: to = 0; break;
        case SB_BOTTOM: to = s.extent; break;
        default: return 0;
    }
    ScrollTo(hwnd, s, to);
    return 0;
}

LRESULT ScrollerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Scroller* s = Find(hwnd);
    if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC original = s->original;
    const bool scrollable = s->extent > Room(hwnd);
    switch (message) {
        case WM_NCDESTROY: Scrollers().erase(hwnd); return CallWindowProcW(original, hwnd, message, wParam, lParam);
        case WM_SIZE: {
            // The dialog's own layout counts from the unscrolled places.
            if (s->offset) {
                MoveControls(hwnd, *s, s->offset);
                s->offset = 0;
            }
            Widen(hwnd, *s);
            const LRESULT r = CallWindowProcW(original, hwnd, message, wParam, lParam);
            if ((s = Find(hwnd))) Refit(hwnd, *s);
            return r;
        }
        case WM_VSCROLL:
            if (s->bar && reinterpret_cast<HWND>(lParam) == s->bar) return OnScrollBar(hwnd, *s, wParam);
            break;
        case WM_LBUTTONDOWN:
            if (!scrollable) break;
            s->dragging = true;
            s->dragY = GET_Y_LPARAM(lParam);
            s->dragOffset = s->offset;
            SetCapture(hwnd);
            return 0;
        case WM_MOUSEMOVE:
            if (!s->dragging) break;
            ScrollTo(hwnd, *s, s->dragOffset + s->dragY - GET_Y_LPARAM(lParam));
            return 0;
        case WM_LBUTTONUP:
            if (!s->dragging) break;
            s->dragging = false;
            if (GetCapture() == hwnd) ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED: s->dragging = false; break;
        case WM_SETTINGCHANGE:
            if (wParam == SPI_SETSIPINFO) {
                // A full-screen dialog lays itself out again here, from the unscrolled places.
                if (s->offset) {
                    MoveControls(hwnd, *s, s->offset);
                    s->offset = 0;
                }
                Widen(hwnd, *s);
                const LRESULT r = CallWindowProcW(original, hwnd, message, wParam, lParam);
                if ((s = Find(hwnd))) {
                    KeepOnDesktop(hwnd, *s);
                    Refit(hwnd, *s);
                }
                return r;
            }
            break;
        default: break;
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

}  // namespace

void EnableDialogScrolling(bool enabled) { g_enabled = enabled; }

void AttachDialogScroller(HWND dialog) {
    if (!g_enabled || !IsWindow(dialog) || Find(dialog)) return;
    Scroller s;
    s.original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(dialog, GWL_WNDPROC));
    RECT r;
    GetWindowRect(dialog, &r);
    s.naturalHeight = r.bottom - r.top;
    Scrollers()[dialog] = s;
    SetWindowLongPtrW(dialog, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ScrollerProc));
    Scroller& attached = Scrollers()[dialog];
    KeepOnDesktop(dialog, attached);
    if (Scroller* again = Find(dialog)) Refit(dialog, *again);
}

void DetachDialogScroller(HWND dialog) {
    Scroller* s = Find(dialog);
    if (!s) return;
    if (s->offset) MoveControls(dialog, *s, s->offset);
    Widen(dialog, *s);
    if (s->bar && IsWindow(s->bar)) DestroyWindow(s->bar);
    SetWindowLongPtrW(dialog, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(s->original));
    Scrollers().erase(dialog);
}

void ScrollIntoView(HWND control) {
    for (HWND p = GetParent(control); p; p = GetParent(p)) {
        if (Scroller* s = Find(p)) {
            s->extent = MeasureExtent(p, *s);
            UpdateBar(p, *s);
            Reveal(p, *s, control);
        }
        if (Popup(p)) break;
    }
}

int DialogScrollOffset(HWND dialog) {
    const Scroller* s = Find(dialog);
    return s ? s->offset : 0;
}

void ScrollDialogTo(HWND dialog, int offset) {
    if (Scroller* s = Find(dialog)) ScrollTo(dialog, *s, offset);
}

int DialogContentHeight(HWND dialog) {
    Scroller* s = Find(dialog);
    return s ? MeasureExtent(dialog, *s) : 0;
}

}  // namespace device
