/*
 * Draws the bar and turns stylus messages into moves. A press takes the capture, a move proposes a
 * shifted rectangle, SetBounds pushes it into the limits, and the callback runs if the bounds
 * changed. A drag ends through EndDrag, be it by a lift, a lost capture, CancelDrag or
 * destruction. The window procedure finds the object through the window's user data, so the object
 * has to live as long as its window.
 */
#include "shell/splitter.h"

#include "settings/settings_vars.h"

namespace {

void Shift(RECT& r, int dx, int dy) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

Splitter_c* SplitterOf(HWND hwnd) { return reinterpret_cast<Splitter_c*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

}  // namespace

Splitter_c::~Splitter_c() {
    // The drag ends while the window still exists, so the capture can be given back. The IsWindow
    // test covers a window already destroyed along with its parent.
    EndDrag(true);
    DeleteGdi();
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

bool Splitter_c::Create(HWND parent, HINSTANCE instance) {
    // The pen and brushes are made before the window because it is created visible and has to be
    // able to paint.
    RecreateGdi();
    window_ =
        CreateWindowExW(0, u"SplitterClass", u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr, instance, this);
    if (window_) GetClientRect(window_, &client_);
    return window_ != nullptr;
}

void Splitter_c::DeleteGdi() {
    if (borderPen_) DeleteObject(borderPen_);
    if (fillBrush_) DeleteObject(fillBrush_);
    if (pressedBrush_) DeleteObject(pressedBrush_);
    borderPen_ = nullptr;
    fillBrush_ = pressedBrush_ = nullptr;
}

void Splitter_c::RecreateGdi() {
    DeleteGdi();
    borderPen_ = CreatePen(PS_SOLID, 1, colors::splitter_border);
    fillBrush_ = CreateSolidBrush(colors::splitter_fill);
    pressedBrush_ = CreateSolidBrush(colors::splitter_pressed);
    // No erase is requested: Paint fills the whole client area and WM_ERASEBKGND draws nothing.
    if (window_) InvalidateRect(window_, nullptr, FALSE);
}

// Does not move the bar; the new limits take effect at the next SetBounds.
void Splitter_c::SetLimits(int low, int high) {
    lowLimit_ = low;
    highLimit_ = high;
}

// Shifting keeps the bar's size. With limits 40 and 200, a bar at 10..16 goes to 40..46 and one at
// 204..210 goes to 194..200. With limits 100 and 80, a bar at 10..16 first goes to 100..106 and
// then back to 74..80. Without a window the bounds are still recorded.
bool Splitter_c::SetBounds(const RECT& rect) {
    const RECT old = bounds_;
    RECT r = rect;
    vertical_ = (r.right - r.left) < (r.bottom - r.top);
    // The high limit is applied last, so it wins when both cannot hold.
    if (vertical_) {
        if (r.left < lowLimit_) Shift(r, lowLimit_ - r.left, 0);
        if (r.right > highLimit_) Shift(r, highLimit_ - r.right, 0);
    } else {
        if (r.top < lowLimit_) Shift(r, 0, lowLimit_ - r.top);
        if (r.bottom > highLimit_) Shift(r, 0, highLimit_ - r.bottom);
    }
    bounds_ = r;
    if (old == r) return false;
    if (window_) {
        SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(window_, &client_);
        vertical_ = (client_.right - client_.left) < (client_.bottom - client_.top);
    }
    return true;
}

void Splitter_c::CancelDrag() { EndDrag(true); }

void Splitter_c::EndDrag(bool releaseCapture) {
    if (!dragging_) return;
    // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED, which calls
    // EndDrag again; that inner call then returns at once.
    dragging_ = false;
    if (releaseCapture && window_ && GetCapture() == window_) ReleaseCapture();
    if (window_ && IsWindow(window_)) InvalidateRect(window_, nullptr, FALSE);
}

void Splitter_c::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    HGDIOBJ oldPen = SelectObject(dc, borderPen_);
    HGDIOBJ oldBrush = SelectObject(dc, dragging_ ? pressedBrush_ : fillBrush_);
    Rectangle(dc, client_.left, client_.top, client_.right, client_.bottom);
    // The bar's own brush and pen must be out of the device context before DeleteGdi may delete
    // them.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    EndPaint(window_, &ps);
}

void Splitter_c::OnStylusDown(int x, int y) {
    if (dragging_) return;
    dragging_ = true;
    SetCapture(window_);
    // Remembers where the bar was gripped: a press 4 pixels in gives -4. Coordinates are relative
    // to the bar, so a move to 10 shifts it by 6, after which the same stylus point reads 4 again
    // and asks for no shift.
    grabOffset_ = vertical_ ? client_.left - x : client_.top - y;
    InvalidateRect(window_, nullptr, FALSE);
}

void Splitter_c::OnStylusMove(int x, int y) {
    if (!dragging_ || GetCapture() != window_) return;
    RECT r = bounds_;
    if (vertical_) Shift(r, x + grabOffset_, 0);
    else Shift(r, 0, y + grabOffset_);
    // A bar held at a limit does not change its bounds, so the callback, and the layout it does,
    // is skipped.
    if (SetBounds(r) && onMoved_) onMoved_();
}

void Splitter_c::OnStylusUp() {
    if (!dragging_) return;
    EndDrag(true);
}

LRESULT Splitter_c::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Stylus coordinates are signed: a drag may go past the bar's edges.
    const int x = static_cast<int16_t>(LOWORD(lParam));
    // The words come out unsigned; without the cast to 16 signed bits, 0xFFFD would read as 65533
    // instead of -3.
    const int y = static_cast<int16_t>(HIWORD(lParam));
    switch (message) {
        case WM_PAINT: Paint(); return 1;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: OnStylusDown(x, y); return 0;
        case WM_MOUSEMOVE: OnStylusMove(x, y); return 0;
        case WM_LBUTTONUP: OnStylusUp(); return 0;
        case WM_CAPTURECHANGED:
            // Someone else took the stylus: the drag is over.
            if (reinterpret_cast<HWND>(lParam) != window_) EndDrag(false);
            return 0;
        default: return DefWindowProcW(window_, message, wParam, lParam);
    }
}

LRESULT SplitterWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The pointer is the `this` that Create passed to CreateWindowExW.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_NCDESTROY) {
        // Cleared before the lookup below, so this last message already takes the default path.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    }
    Splitter_c* splitter = SplitterOf(hwnd);
    // Until CreateWindowExW returns, the object's window_ is not set, so messages sent during
    // creation get default handling.
    if (!splitter || splitter->Window() != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
    return splitter->HandleMessage(message, wParam, lParam);
}
