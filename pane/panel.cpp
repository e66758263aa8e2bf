/*
 * Runs the window side of a pane: it creates the pane window and its owner-drawn maximize button,
 * places them, paints the header and passes window messages on to the pane object. PanelWindowProc
 * finds that object by its window handle in a list in which each pane enters itself when
 * constructed. CreateWindows has to come before SetRect, which stores the client and button
 * rectangles that drawing and invalidation rely on. Presses on the pane or its button are only
 * reported to the owner, which decides what follows.
 */
#include "pane/panel.h"

#include "pane/file_view.h"
#include "pane/pane_bands.h"
#include "settings/setting_changes.h"
#include "settings/settings_vars.h"

#include <algorithm>
#include <vector>

namespace {

// Every pane object; the window procedure finds a window's pane here.
std::vector<Panel_c*>& AllPanes() {
    // Being local to the function, the list is made on first use, so even a pane constructed
    // during static initialization finds it ready.
    static std::vector<Panel_c*> panes;
    return panes;
}

}  // namespace

Panel_c::Panel_c(bool& maximizedSetting, const DrawingResources_c& resources)
    : resources_(resources), maximizedSetting_(maximizedSetting) {
    AllPanes().push_back(this);
}

Panel_c::~Panel_c() {
    // The windows go while the pane is still listed, so messages sent during their destruction
    // still find it.
    DestroyWindows();
    auto& panes = AllPanes();
    panes.erase(std::remove(panes.begin(), panes.end(), this), panes.end());
}

// Messages sent while CreateWindowExW is still running find no pane, because the handle is stored
// only once it returns; they get the default handling.
Panel_c* Panel_c::FromWindow(HWND hwnd) {
    for (Panel_c* pane : AllPanes())
        if (pane->window_ == hwnd) return pane;
    return nullptr;
}

void Panel_c::LoadSettings() { maximized_ = maximizedSetting_; }

void Panel_c::SetMaximized(bool maximized) {
    maximized_ = maximized;
    WriteSetting(maximizedSetting_, maximized);
}

void Panel_c::SetRect(const RECT& rect) {
    if (!window_) return;
    // MoveWindow keeps the window's visibility as it is.
    MoveWindow(window_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    // Read after the move, so that the header and the button are laid out for the new size.
    GetClientRect(window_, &client_);
    const HeaderBitmaps& b = resources_.Bitmaps();
    // Taking the wider picture keeps the button's rectangle the same in both states. With a client
    // width of 240 and pictures of 14 and 16, the button spans 224 to 240.
    const int width = std::max(BitmapSize(b.maximize).cx, BitmapSize(b.restore).cx);
    maximizeRect_ = RECT{client_.right - width, 0, client_.right, HeaderHeight()};
    if (maximizeButton_) MoveWindow(maximizeButton_, maximizeRect_.left, 0, width, maximizeRect_.bottom, TRUE);
}

bool Panel_c::CreateWindows(HWND parent) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // Both windows start with no size; SetRect gives them their place.
    window_ =
        CreateWindowExW(0, u"PanelClass", u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
    if (!window_) return false;
    maximizeButton_ =
        CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, window_,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kMaximizeButtonId)), instance, nullptr);
    // When only the button fails, the pane window remains until DestroyWindows is called.
    return maximizeButton_ != nullptr;
}

void Panel_c::DestroyWindows() {
    // The main window may have taken its children with it already; the
    // buttons go with the pane window.
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    // With the handles cleared, a second call does nothing and SetRect and the invalidating
    // methods leave the window alone.
    window_ = nullptr;
    maximizeButton_ = nullptr;
}

int Panel_c::HeaderHeight() const {
    const HeaderBitmaps& b = resources_.Bitmaps();
    // A text height of 14 with pictures 18 high gives 18; a text height of 20 gives 22. The drive
    // and up pictures, which ComputePaneLayout includes, do not count here.
    return std::max({resources_.TextHeight() + 2, static_cast<int>(BitmapSize(b.maximize).cy),
                     static_cast<int>(BitmapSize(b.restore).cy)});
}

RECT Panel_c::HeaderTextRect() const { return RECT{0, 0, maximizeRect_.left, HeaderHeight()}; }

void Panel_c::DrawHeader(HDC dc) {
    const int hh = HeaderHeight();
    const RECT header{0, 0, client_.right, hh};
    FillRect(dc, &header, resources_.HeaderBrush(active_));
    const HGDIOBJ old = SelectObject(dc, resources_.SeparatorPen());
    DrawLine(dc, 0, hh, client_.right, hh);
    SelectObject(dc, old);
}

void Panel_c::Paint(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colors::pane_font);
    SelectObject(dc, resources_.Font().Handle());
    SelectObject(dc, resources_.SeparatorPen());
    DrawHeader(dc);
}

void Panel_c::InvalidateHeader() {
    // Counted before the window check, so requests made without a window are included.
    ++headerInvalidations_;
    if (!window_) return;
    // The extra row takes in the separator line, which DrawHeader draws just below the band.
    const RECT header{0, 0, client_.right, HeaderHeight() + 1};
    InvalidateRect(window_, &header, FALSE);
    // The button is a window of its own and takes its background from the active state too, so it
    // has to be redrawn with the header.
    InvalidateMaximizeButton();
}

void Panel_c::InvalidateMaximizeButton() {
    if (maximizeButton_) InvalidateRect(maximizeButton_, nullptr, FALSE);
}

void Panel_c::OnStylusDown(int, int) {
    if (owner_) owner_->OnPaneActivated(*this);
}

bool Panel_c::OnCommand(int command, HWND) {
    if (command != kMaximizeButtonId) return false;
    if (owner_) owner_->OnPaneMaximizeButton(*this);
    // The command counts as handled even when there is no owner to tell.
    return true;
}

void Panel_c::DrawButton(const DRAWITEMSTRUCT& request, HBITMAP normal, HBITMAP pressed) {
    // The system sets ODS_SELECTED while the button is held down.
    const bool down = (request.itemState & ODS_SELECTED) != 0;
    DrawHeaderButton(request.hDC, resources_, request.rcItem, down ? pressed : normal, active_);
}

bool Panel_c::OnDrawItem(const DRAWITEMSTRUCT& request) {
    if (static_cast<int>(request.CtlID) != kMaximizeButtonId) return false;
    const HeaderBitmaps& b = resources_.Bitmaps();
    if (maximized_) DrawButton(request, b.restore, b.restorePressed);
    else DrawButton(request, b.maximize, b.maximizePressed);
    return true;
}

LRESULT PanelWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Panel_c* pane = Panel_c::FromWindow(hwnd);
    if (!pane) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
        // Returning 1 tells the system that the background is done, which avoids a flicker before
        // painting.
        case WM_ERASEBKGND:
            // Every band is filled when painting.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint also marks the area as painted; without it the system would keep sending
            // WM_PAINT.
            HDC dc = BeginPaint(hwnd, &ps);
            pane->Paint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_DRAWITEM:
            if (pane->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
            break;
        case WM_MEASUREITEM:
            if (pane->OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
            break;
        // A control sends its window handle in lParam and a notification code in the high word of
        // wParam. Menu commands have a zero lParam and skip that check.
        case WM_COMMAND:
            // Of the header buttons only their clicks are commands.
            if (lParam != 0 && HIWORD(wParam) != BN_CLICKED) break;
            if (pane->OnCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
            break;
        case WM_VSCROLL: pane->OnScroll(LOWORD(wParam), HIWORD(wParam)); return 0;
        case WM_TIMER: pane->OnWindowTimer(wParam); return 0;
        case WM_LBUTTONDOWN: pane->OnStylusDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        // These macros keep the sign: a low word of 0xFFFB gives -5, a point left of the window,
        // where LOWORD would give 65531.
        case WM_MOUSEMOVE: pane->OnStylusMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_LBUTTONUP: pane->OnStylusUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        default: break;
    }
    // Also reached by draw, measure and command messages that the pane did not handle.
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
