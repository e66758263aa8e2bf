/*
 * Turns stylus input on a scroll bar window into scroll messages for the parent, with the range,
 * page and position held in a ScrollModel. A press hit-tests the model and records the held part:
 * arrows and track report at once and repeat by timer, while the thumb is dragged through
 * OnMouseMove. The control does not move the model's position in response to the stylus; the
 * parent answers a report by setting it through the SBM messages. Release or loss of capture ends
 * the hold. PaintScrollBar needs no window state, so other code can draw the same bar from its own
 * model.
 */
#include "controls/scroll/scroll_bar.h"

#include "controls/control_base.h"
#include "controls/painter.h"

#include <algorithm>

namespace controls {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

struct ScrollState {
    ScrollModel model;
    // The part pressed by the stylus. None means idle, and it decides whether moves, timer ticks
    // and the release do anything.
    ScrollModel::Part held = ScrollModel::Part::None;
    int grab = 0;       // stylus offset into the thumb while dragging it
    int trackPos = 0;   // position shown while the thumb is dragged
    RECT trackThumb{};  // thumb rectangle while dragged
};

ScrollState* State(HWND hwnd) { return StateOf<ScrollState>(hwnd); }
bool Vertical(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

RECT Bar(HWND hwnd) {
    RECT c;
    GetClientRect(hwnd, &c);
    return c;
}

void Report(HWND hwnd, int code, int pos = 0) {
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    // The position shares wParam with the code and gets 16 bits, so larger positions are cut here.
    // During a drag the parent can read the full value from nTrackPos with SBM_GETSCROLLINFO.
    SendMessageW(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                 reinterpret_cast<LPARAM>(hwnd));
}

// Gives -1 for Thumb and None, which do not repeat; OnTimer relies on that to stop its timer.
int CodeFor(ScrollModel::Part part) {
    switch (part) {
        case ScrollModel::Part::LineUp: return SB_LINEUP;
        case ScrollModel::Part::LineDown: return SB_LINEDOWN;
        case ScrollModel::Part::PageUp: return SB_PAGEUP;
        case ScrollModel::Part::PageDown: return SB_PAGEDOWN;
        default: return -1;
    }
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (ScrollState* s = State(hwnd)) {
        // While the thumb is dragged it is drawn where the stylus holds it, not where the model's
        // position would put it.
        const bool dragging = s->held == ScrollModel::Part::Thumb;
        PaintScrollBar(dc, Bar(hwnd), Vertical(hwnd), s->model, dragging ? &s->trackThumb : nullptr,
                       IsWindowEnabled(hwnd) != FALSE);
    }
    EndPaint(hwnd, &ps);
}

LRESULT OnButtonDown(HWND hwnd, LPARAM lParam) {
    ScrollState* s = State(hwnd);
    if (!s) return 0;
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const bool vertical = Vertical(hwnd);
    const ScrollModel::Part part = s->model.HitTest(Bar(hwnd), vertical, p);
    if (part == ScrollModel::Part::None) return 0;
    // With capture, moves and the release still arrive here after the stylus leaves the bar.
    SetCapture(hwnd);
    s->held = part;
    if (part == ScrollModel::Part::Thumb) {
        const RECT thumb = s->model.ThumbRect(Bar(hwnd), vertical);
        s->grab = vertical ? p.y - thumb.top : p.x - thumb.left;
        s->trackThumb = thumb;
        // Starting from the current position keeps the first move from reporting SB_THUMBTRACK
        // unless it reaches a different position.
        s->trackPos = s->model.Pos();
        return 0;
    }
    // The timer is armed before the report, since the parent's handler may destroy the bar;
    // nothing touches the window or its state afterwards.
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    Report(hwnd, CodeFor(part));
    return 0;
}

LRESULT OnMouseMove(HWND hwnd, LPARAM lParam) {
    ScrollState* s = State(hwnd);
    if (!s || s->held != ScrollModel::Part::Thumb) return 0;
    const bool vertical = Vertical(hwnd);
    const RECT bar = Bar(hwnd);
    const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    // Offset of the thumb's leading edge from the start of the track, which begins one arrow
    // length into the bar. On a vertical bar 13 pixels wide, with the thumb grabbed 4 pixels down
    // and the stylus at y = 50, this is 50 - 4 - 13 = 33.
    const int v = (vertical ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam)) - s->grab - thickness;
    const int pos = s->model.PosForThumbOffset(bar, vertical, v);
    // The thumb follows the stylus within the track.
    const RECT start = s->model.ThumbRect(bar, vertical);
    const int len = vertical ? start.bottom - start.top : start.right - start.left;
    const int trackEnd = (vertical ? bar.bottom : bar.right) - thickness;
    // Back to client coordinates, 33 + 13 = 46 in the same example, and held between the two
    // arrows. The thumb thus moves pixel by pixel even when one position spans several pixels.
    const int lead = std::clamp(v + thickness + (vertical ? bar.top : bar.left),
                                (vertical ? bar.top : bar.left) + thickness, trackEnd - len);
    s->trackThumb =
        vertical ? RECT{bar.left, lead, bar.right, lead + len} : RECT{lead, bar.top, lead + len, bar.bottom};
    InvalidateRect(hwnd, nullptr, FALSE);
    if (pos != s->trackPos) {
        // Stored before the report, so a parent that asks for SIF_TRACKPOS inside its handler gets
        // the new position.
        s->trackPos = pos;
        Report(hwnd, SB_THUMBTRACK, pos);
    }
    return 0;
}

LRESULT OnButtonUp(HWND hwnd) {
    ScrollState* s = State(hwnd);
    if (!s || s->held == ScrollModel::Part::None) return 0;
    // The part and position are copied and the hold cleared first, because ReleaseCapture sends
    // WM_CAPTURECHANGED back to this window and the reports below run the parent's code. The state
    // pointer is not used after that.
    const ScrollModel::Part part = s->held;
    const int pos = s->trackPos;
    s->held = ScrollModel::Part::None;
    KillTimer(hwnd, kRepeatTimer);
    if (GetCapture() == hwnd) ReleaseCapture();
    InvalidateRect(hwnd, nullptr, FALSE);
    if (part == ScrollModel::Part::Thumb) {
        Report(hwnd, SB_THUMBPOSITION, pos);
        // The parent may have destroyed the bar while handling SB_THUMBPOSITION.
        if (!IsWindow(hwnd)) return 0;
    }
    Report(hwnd, SB_ENDSCROLL);
    return 0;
}

void OnTimer(HWND hwnd) {
    ScrollState* s = State(hwnd);
    if (!s) return;
    const int code = CodeFor(s->held);
    if (code < 0) {
        KillTimer(hwnd, kRepeatTimer);
        return;
    }
    // Setting the same timer id again replaces the long first delay of 400 ms with the 100 ms
    // repeat. The tick looks only at the held part, so repeating goes on wherever the stylus has
    // moved until the hold ends.
    SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
    Report(hwnd, code);
}

LRESULT SetInfo(HWND hwnd, ScrollState& s, const SCROLLINFO* info, bool redraw) {
    if (!info) return s.model.Pos();
    // The order matters: the page is clamped to the range and the position to both. Going from
    // 0..100 to 0..999 with page 50 and position 900, setting the position first would cut it to
    // 100; in this order the limit is 999 - 50 + 1 = 950 and 900 stands.
    if (info->fMask & SIF_RANGE) s.model.SetRange(info->nMin, info->nMax);
    if (info->fMask & SIF_PAGE) s.model.SetPage(static_cast<int>(info->nPage));
    if (info->fMask & SIF_POS) s.model.SetPos(info->nPos);
    if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
    return s.model.Pos();
}

LRESULT GetInfo(const ScrollState& s, SCROLLINFO* info) {
    if (!info) return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s.model.Min();
        info->nMax = s.model.Max();
    }
    if (info->fMask & SIF_PAGE) info->nPage = static_cast<UINT>(s.model.Page());
    if (info->fMask & SIF_POS) info->nPos = s.model.Pos();
    // Outside a drag the track position equals the model's position, so the stored trackPos of an
    // earlier drag does not show through.
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.held == ScrollModel::Part::Thumb ? s.trackPos : s.model.Pos();
    return TRUE;
}

LRESULT BarMessage(HWND hwnd, ScrollState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case SBM_SETPOS: {
            const int old = s.model.SetPos(static_cast<int>(wParam));
            if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
            return old;
        }
        case SBM_GETPOS: return s.model.Pos();
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW: {
            // Both range messages answer with the position held before the new range could clamp
            // it.
            const int old = s.model.Pos();
            s.model.SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
            if (message == SBM_SETRANGEREDRAW) InvalidateRect(hwnd, nullptr, FALSE);
            return old;
        }
        case SBM_GETRANGE:
            if (auto* p = reinterpret_cast<int*>(wParam)) *p = s.model.Min();
            if (auto* p = reinterpret_cast<int*>(lParam)) *p = s.model.Max();
            return 0;
        case SBM_SETSCROLLINFO: return SetInfo(hwnd, s, reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
        case SBM_GETSCROLLINFO: return GetInfo(s, reinterpret_cast<SCROLLINFO*>(lParam));
        case SBM_ENABLE_ARROWS: return TRUE;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// `thumbOverride` replaces the model's thumb rectangle during a drag; null means the thumb is
// placed by the model's position. The track is filled first and the arrows and thumb go over it.
void PaintScrollBar(HDC dc, const RECT& bar, bool vertical, const ScrollModel& model, const RECT* thumbOverride,
                    bool enabled) {
    paint::FillSys(dc, bar, COLOR_SCROLLBAR);
    const COLORREF ink = GetSysColor(enabled && model.Scrollable() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    for (bool first : {true, false}) {
        const RECT a = model.ArrowRect(bar, vertical, first);
        paint::FillSys(dc, a, COLOR_BTNFACE);
        paint::Frame(dc, a, GetSysColor(COLOR_WINDOWFRAME));
        paint::ArrowGlyph(dc, a,
                          vertical ? (first ? paint::Arrow::Up : paint::Arrow::Down)
                                   : (first ? paint::Arrow::Left : paint::Arrow::Right),
                          ink);
    }
    // A disabled bar, or one whose range fits in a page, shows grey arrows and no thumb.
    if (!model.Scrollable() || !enabled) return;
    const RECT thumb = thumbOverride ? *thumbOverride : model.ThumbRect(bar, vertical);
    paint::FillSys(dc, thumb, COLOR_BTNFACE);
    paint::Frame(dc, thumb, GetSysColor(COLOR_WINDOWFRAME));
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: AttachState(hwnd, std::make_unique<ScrollState>()); return 0;
        case WM_DESTROY:
            KillTimer(hwnd, kRepeatTimer);
            DetachState<ScrollState>(hwnd);
            return 0;
        case WM_PAINT: OnPaint(hwnd); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: return OnButtonDown(hwnd, lParam);
        case WM_MOUSEMOVE: return OnMouseMove(hwnd, lParam);
        case WM_LBUTTONUP: return OnButtonUp(hwnd);
        case WM_CAPTURECHANGED:
            // Capture has gone to another window or to none, so the hold ends without
            // SB_THUMBPOSITION or SB_ENDSCROLL. After a normal release OnButtonUp has already
            // cleared the hold, and this changes nothing more.
            if (ScrollState* s = State(hwnd); s && reinterpret_cast<HWND>(lParam) != hwnd) {
                s->held = ScrollModel::Part::None;
                KillTimer(hwnd, kRepeatTimer);
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer) OnTimer(hwnd);
            return 0;
        // Arrow colour and the thumb both depend on the enabled state.
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
        default:
            if (ScrollState* s = State(hwnd)) return BarMessage(hwnd, *s, message, wParam, lParam);
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterScrollBar() { RegisterControlClass(WC_SCROLLBAR, ScrollBarProc); }

}  // namespace controls
