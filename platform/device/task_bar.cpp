// The task bar "HHTaskBar" at the top of the screen: the foreground
// window's title at the left, the clock at the right.
#include "device/shell_classes.h"
#include "device/shell_layout.h"

#include "gui/class_registry.h"
#include "gui/shell_hooks.h"

#include <platform/kernel.h>

#include <cstdio>
#include <string>

namespace device {

namespace {

constexpr UINT_PTR kClockTimer = 1;

// Painting and the click test both use this, so the drawn button and its active area agree. At
// scale 1 a 240 x 26 bar gives 214 to 238 across and 3 to 23 down.
RECT DoneButtonRect(RECT bar) {
    const int k = Scale();
    return RECT{bar.right - 26 * k, bar.top + 3 * k, bar.right - 2 * k, bar.bottom - 3 * k};
}

// Null unless the foreground window carries the OK-button style.
HWND DoneTarget() {
    HWND fg = GetForegroundWindow();
    return fg && (GetWindowLongW(fg, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_CAPTIONOKBTN)) ? fg : nullptr;
}

void PaintTaskBar(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    const int k = Scale();
    std::u16string title;
    // A dialog without a title of its own (a small text-input dialog) shows
    // its owner's, the program's.
    for (HWND fg = GetForegroundWindow(); fg && fg != hwnd && title.empty(); fg = GetWindow(fg, GW_OWNER)) {
        // One extra character leaves room for the terminator GetWindowTextW writes; the second
        // resize cuts the string to what was copied. An empty result sends the loop on to the
        // owner.
        title.resize(static_cast<size_t>(GetWindowTextLengthW(fg)) + 1);
        title.resize(
            static_cast<size_t>(std::max(0, GetWindowTextW(fg, title.data(), static_cast<int>(title.size())))));
    }
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char clock[16];
    // The hour is on the 24-hour clock without padding, the minute has two digits: five past nine
    // reads 9:05.
    std::snprintf(clock, sizeof clock, "%d:%02d", now.wHour, now.wMinute);
    const std::u16string clockText(clock, clock + std::char_traits<char>::length(clock));
    // The foreground dialog's Done button ("ok") sits at the right end.
    RECT right = r;
    if (HWND fg = GetForegroundWindow();
        fg && (GetWindowLongW(fg, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_CAPTIONOKBTN))) {
        const RECT ok = DoneButtonRect(r);
        FrameRect(dc, &ok, GetSysColorBrush(COLOR_CAPTIONTEXT));
        RECT text = ok;
        DrawTextW(dc, u"ok", 2, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        right.right = ok.left;
    }
    // Laid out leftwards from right.right. On a 240-pixel bar at scale 1 the clock takes 196 to
    // 236 and the title 6 to 192; with the Done button right.right is 214, so the clock takes 170
    // to 210 and the title ends at 166.
    RECT clockRect{right.right - 44 * k, r.top, right.right - 4 * k, r.bottom};
    DrawTextW(dc, clockText.c_str(), static_cast<int>(clockText.size()), &clockRect,
              DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    RECT titleRect{r.left + 6 * k, r.top, clockRect.left - 4 * k, r.bottom};
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &titleRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The context gets its earlier font back while it is still valid, before EndPaint releases it.
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

LRESULT TaskBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: PaintTaskBar(hwnd); return 0;
        case WM_TIMER:
            // The title and the clock are read when painting.
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        // The target is looked up at the click, not remembered from painting. It receives the same
        // WM_COMMAND as from an OK button, with no control handle.
        case WM_LBUTTONUP: {
            RECT r;
            GetClientRect(hwnd, &r);
            const RECT ok = DoneButtonRect(r);
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (HWND target = DoneTarget();
                target && p.x >= ok.left && p.x < ok.right && p.y >= ok.top && p.y < ok.bottom)
                SendMessageW(target, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return 0;
        }
        // Width and bar height both follow the screen metrics, so they are read again here.
        case WM_SETTINGCHANGE: {
            const int w = GetSystemMetrics(SM_CXSCREEN);
            MoveWindow(hwnd, 0, 0, w, BarHeight(), TRUE);
            return 0;
        }
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Can outlive its window, hence the IsWindow test before each reuse.
HWND g_taskBar = nullptr;

// The title shows the new foreground window's at once, not at the next tick.
void ForegroundChanged(HWND) {
    if (g_taskBar && IsWindow(g_taskBar)) InvalidateRect(g_taskBar, nullptr, FALSE);
}

}  // namespace

HWND EnsureTaskBar() {
    if (g_taskBar && IsWindow(g_taskBar)) return g_taskBar;
    // Classes are registered on each creation, not once per run, because a window system reset
    // drops them along with the bar.
    EnsureShellClasses();
    WNDCLASSW wc{};
    wc.lpfnWndProc = &TaskBarProc;
    wc.lpszClassName = u"HHTaskBar";
    gui::RegisterClassOnce(wc);
    const DWORD visible = TaskBarShown() ? WS_VISIBLE : 0;
    g_taskBar = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"HHTaskBar", u"", WS_POPUP | visible, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), BarHeight(), nullptr, nullptr, nullptr, nullptr);
    // With no callback given, the tick arrives as WM_TIMER in TaskBarProc, which repaints the bar
    // once a second.
    if (g_taskBar) SetTimer(g_taskBar, kClockTimer, 1000, nullptr);
    gui::SetForegroundChangedHook(&ForegroundChanged);
    return g_taskBar;
}

}  // namespace device
