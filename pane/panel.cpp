#include "pane/panel.h"

#include "settings/settings_vars.h"

Panel_c::~Panel_c() { DestroyWindows(); }

void Panel_c::LoadSettings() { maximized_ = maximizedSetting_; }

void Panel_c::SetMaximized(bool maximized) {
    maximized_ = maximized;
    maximizedSetting_ = maximized;
}

void Panel_c::SetRect(const RECT& rect) {
    if (!window_) return;
    MoveWindow(window_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    GetClientRect(window_, &client_);
}

bool Panel_c::CreateWindows(HWND parent) {
    window_ = CreateWindowExW(0, u"PanelClass", u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    return window_ != nullptr;
}

void Panel_c::DestroyWindows() {
    // The main window may have taken its children with it already.
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
}

void Panel_c::InvalidateHeader() {
    ++headerInvalidations_;
    if (window_) InvalidateRect(window_, nullptr, FALSE);
}

LRESULT PanelWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            // The pane's background until the views draw the entries.
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT client;
            GetClientRect(hwnd, &client);
            HBRUSH back = CreateSolidBrush(colors::pane_back);
            FillRect(dc, &client, back);
            DeleteObject(back);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
