// The input panel: an on-screen keyboard above the menu bar that types
// into the focused window, SipShowIM / SipGetInfo, and the announcement of
// every change to the top-level windows.
#include "device/shell_classes.h"
#include "device/shell_layout.h"

#include "gui/class_registry.h"
#include "gui/pump.h"
#include "kernel/fault_injection.h"

#include <algorithm>
#include <string_view>

namespace device {

void SetInputPanelFlag(bool shown);

namespace {

// Four rows; '\b' is Backspace, '\r' Enter, ' ' the space bar.
constexpr std::u16string_view kRows[] = {u"1234567890-=\b", u"qwertyuiop[]", u"asdfghjkl;'\r", u"zxcvbnm,./ "};

HWND g_panel = nullptr;
int g_pressedRow = -1, g_pressedCol = -1;

RECT KeyRect(RECT client, size_t row, size_t col) {
    const int rows = 4;
    const int h = (client.bottom - client.top) / rows;
    const int n = static_cast<int>(kRows[row].size());
    const int w = (client.right - client.left) / 13;
    const int indent = static_cast<int>(row) * w / 3;
    int left = client.left + indent + static_cast<int>(col) * w;
    int right = left + w;
    if (col + 1 == static_cast<size_t>(n)) right = client.right;  // the last key takes what is left
    return RECT{left, client.top + static_cast<int>(row) * h, right, client.top + static_cast<int>(row + 1) * h};
}

bool KeyAt(RECT client, POINT p, int& row, int& col) {
    for (size_t r = 0; r < 4; ++r) {
        for (size_t c = 0; c < kRows[r].size(); ++c) {
            const RECT k = KeyRect(client, r, c);
            if (p.x >= k.left && p.x < k.right && p.y >= k.top && p.y < k.bottom) {
                row = static_cast<int>(r);
                col = static_cast<int>(c);
                return true;
            }
        }
    }
    return false;
}

void TypeKey(char16_t ch) {
    // Through the input queue, as typed keys travel, so that dialogs see
    // Enter and edits see characters.
    if (ch == u'\b' || ch == u'\r') {
        const UINT vk = ch == u'\b' ? VK_BACK : VK_RETURN;
        gui::QueueKey(vk, true);
        gui::QueueKey(vk, false);
    } else {
        gui::QueueChar(ch);
    }
}

void PaintPanel(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t r = 0; r < 4; ++r) {
        for (size_t c = 0; c < kRows[r].size(); ++c) {
            RECT k = KeyRect(client, r, c);
            const bool pressed = g_pressedRow == static_cast<int>(r) && g_pressedCol == static_cast<int>(c);
            RECT face{k.left + 1, k.top + 1, k.right - 1, k.bottom - 1};
            FillRect(dc, &face, GetSysColorBrush(pressed ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
            const char16_t ch = kRows[r][c];
            const std::u16string_view label = ch == u'\b' ? u"\u2190" : ch == u'\r' ? u"\u21b5" : ch == u' ' ? u"space"
                                                                                                              : std::u16string_view(&kRows[r][c], 1);
            SetTextColor(dc, GetSysColor(pressed ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            DrawTextW(dc, label.data(), static_cast<int>(label.size()), &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

LRESULT PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: PaintPanel(hwnd); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: {
            RECT client;
            GetClientRect(hwnd, &client);
            if (!KeyAt(client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, g_pressedRow, g_pressedCol)) {
                g_pressedRow = g_pressedCol = -1;
            }
            SetCapture(hwnd);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        case WM_LBUTTONUP: {
            RECT client;
            GetClientRect(hwnd, &client);
            int row = -1, col = -1;
            const bool on = KeyAt(client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, row, col);
            if (on && row == g_pressedRow && col == g_pressedCol) TypeKey(kRows[row][static_cast<size_t>(col)]);
            g_pressedRow = g_pressedCol = -1;
            ReleaseCapture();
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        case WM_MOUSEACTIVATE: return 3;  // MA_NOACTIVATE: the focus stays in the text field
        case WM_SETTINGCHANGE:
            if (wParam != SPI_SETSIPINFO) {
                // The screen turned: stay above the menu bar.
                const RECT r = InputPanelRect();
                MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
            }
            return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND EnsurePanel() {
    if (g_panel && IsWindow(g_panel)) return g_panel;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &PanelProc;
    wc.lpszClassName = u"SipWndClass";
    gui::RegisterClassOnce(wc);
    const RECT r = InputPanelRect();
    g_panel = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"SipWndClass", u"Input Panel", WS_POPUP | WS_BORDER,
                              r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    return g_panel;
}

}  // namespace

void SetInputPanelShown(bool shown) {
    if (shown == InputPanelShown() && (!shown || (g_panel && IsWindow(g_panel)))) return;
    SetInputPanelFlag(shown);
    if (shown) {
        if (HWND p = EnsurePanel()) {
            const RECT r = InputPanelRect();
            MoveWindow(p, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
            ShowWindow(p, SW_SHOWNOACTIVATE);
        }
    } else if (g_panel && IsWindow(g_panel)) {
        ShowWindow(g_panel, SW_HIDE);
    }
    SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
}

}  // namespace device

BOOL SipShowIM(DWORD flags) {
    device::EnsureShellClasses();
    device::SetInputPanelShown((flags & SIPF_ON) != 0);
    return TRUE;
}

BOOL SipGetInfo(SIPINFO* info) {
    if (!info || kernel::FaultDue("SipGetInfo")) return FALSE;
    info->fdwFlags = SIPF_DOCKED | (device::InputPanelShown() ? SIPF_ON : 0);
    info->rcVisibleDesktop = device::VisibleDesktop();
    info->rcSipRect = device::InputPanelRect();
    info->dwImDataSize = 0;
    info->pvImData = nullptr;
    return TRUE;
}
