/*
 * Keeps a range, a position, a step and two colours for each progress bar window and draws them as
 * a framed bar. ProgressBarProc attaches a ProgressState on WM_CREATE, drops it on WM_DESTROY, and
 * hands the remaining messages to BarMessage while that state exists. Position changes all go
 * through SetPos, and range changes through SetRange; both clamp the position and mark the window
 * for repainting. OnPaint then reads the state and asks Filled how many pixels to colour.
 */
#include "controls/progress_bar.h"

#include "controls/control_base.h"
#include "controls/painter.h"

#include <algorithm>

namespace controls {

namespace {

struct ProgressState {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    // CLR_DEFAULT is kept as it is and resolved at each paint, so a bar without its own colours
    // uses the system colours current at that moment.
    COLORREF bar = CLR_DEFAULT;
    COLORREF back = CLR_DEFAULT;
};

ProgressState* State(HWND hwnd) { return StateOf<ProgressState>(hwnd); }
bool Vertical(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & PBS_VERTICAL) != 0; }

// Pixels filled inside the frame for the current position.
int Filled(const ProgressState& s, int length) {
    // An empty or reversed range draws nothing and never reaches the division. Otherwise the
    // product is taken in 64 bits: with 98 pixels, a range of 0 to 100 and position 50, the result
    // is 98 * 50 / 100 = 49.
    if (s.high <= s.low) return 0;
    return static_cast<int>(static_cast<long long>(length) * (s.pos - s.low) / (s.high - s.low));
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT c;
    GetClientRect(hwnd, &c);
    // BeginPaint and EndPaint run even without state, so the update region is validated and
    // WM_PAINT does not keep coming back.
    if (ProgressState* s = State(hwnd)) {
        paint::Fill(dc, c, s->back == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : s->back);
        paint::Frame(dc, c, GetSysColor(COLOR_WINDOWFRAME));
        const RECT inner{c.left + 1, c.top + 1, c.right - 1, c.bottom - 1};
        RECT bar = inner;
        // A vertical bar grows upwards from the bottom edge, a horizontal one rightwards from the
        // left edge.
        if (Vertical(hwnd)) bar.top = inner.bottom - Filled(*s, inner.bottom - inner.top);
        else bar.right = inner.left + Filled(*s, inner.right - inner.left);
        if (bar.right > bar.left && bar.bottom > bar.top)
            paint::Fill(dc, bar, s->bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s->bar);
    }
    EndPaint(hwnd, &ps);
}

// Moves to `pos` (clamped); returns the previous position.
int SetPos(HWND hwnd, ProgressState& s, int pos) {
    const int old = s.pos;
    // The upper bound is raised to at least `low`, because std::clamp needs ordered bounds; a
    // reversed range therefore pins the position to `low`.
    s.pos = std::clamp(pos, s.low, std::max(s.low, s.high));
    if (s.pos != old) InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

LRESULT SetRange(HWND hwnd, ProgressState& s, int low, int high) {
    // The old limits are packed as 16-bit words, so this result holds only the low half of a limit
    // set by PBM_SETRANGE32; PBM_GETRANGE gives the full values.
    const LRESULT old = MAKELRESULT(static_cast<WORD>(s.low), static_cast<WORD>(s.high));
    s.low = low;
    s.high = high;
    s.pos = std::clamp(s.pos, s.low, std::max(s.low, s.high));
    InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

LRESULT BarMessage(HWND hwnd, ProgressState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case PBM_SETRANGE: return SetRange(hwnd, s, LOWORD(lParam), HIWORD(lParam));
        case PBM_SETRANGE32: return SetRange(hwnd, s, static_cast<int>(wParam), static_cast<int>(lParam));
        case PBM_GETRANGE:
            if (auto* r = reinterpret_cast<PBRANGE*>(lParam)) *r = PBRANGE{s.low, s.high};
            return wParam ? s.low : s.high;
        case PBM_SETPOS: return SetPos(hwnd, s, static_cast<int>(wParam));
        // The cast to int lets a negative delta in wParam move the bar back.
        case PBM_DELTAPOS: return SetPos(hwnd, s, s.pos + static_cast<int>(wParam));
        case PBM_GETPOS: return s.pos;
        case PBM_SETSTEP: {
            const int old = s.step;
            s.step = static_cast<int>(wParam);
            return old;
        }
        case PBM_STEPIT: {
            // Past the end the bar starts over from the beginning.
            int next = s.pos + s.step;
            // With a range of 0 to 100, position 95 and step 10, `next` is 105 and becomes 5. A
            // negative step wraps the other way: from 5, a step of -10 gives -5 and then 95.
            // SetPos clamps whatever still lies outside after one wrap.
            if (next > s.high) next = s.low + (next - s.high);
            if (next < s.low) next = s.high - (s.low - next);
            return SetPos(hwnd, s, next);
        }
        case PBM_SETBARCOLOR: {
            const COLORREF old = s.bar;
            s.bar = static_cast<COLORREF>(lParam);
            InvalidateRect(hwnd, nullptr, FALSE);
            return old;
        }
        case PBM_SETBKCOLOR: {
            const COLORREF old = s.back;
            s.back = static_cast<COLORREF>(lParam);
            InvalidateRect(hwnd, nullptr, FALSE);
            return old;
        }
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT ProgressBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: AttachState(hwnd, std::make_unique<ProgressState>()); return 0;
        case WM_DESTROY: DetachState<ProgressState>(hwnd); return 0;
        case WM_PAINT: OnPaint(hwnd); return 0;
        // Reports the background as erased; OnPaint fills the whole client area itself, which
        // avoids a flash between the two.
        case WM_ERASEBKGND: return 1;
        default:
            if (ProgressState* s = State(hwnd)) return BarMessage(hwnd, *s, message, wParam, lParam);
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterProgressBar() { RegisterControlClass(PROGRESS_CLASS, ProgressBarProc); }

}  // namespace controls
