// The input panel: an on-screen keyboard above the menu bar that types
// into the focused window, SipShowIM / SipGetInfo, and the announcement of
// every change to the top-level windows.
#include "device/shell_classes.h"
#include "device/shell_layout.h"

#include "gui/class_registry.h"
#include "gui/pump.h"
#include "kernel/fault_injection.h"

#include <platform/state_dump.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace device {

void SetInputPanelFlag(bool shown);

namespace {

// Keys that are no characters: Backspace, Enter, Shift and the switch
// between the letters and the symbols.
constexpr char16_t kBackspace = u'\b';
constexpr char16_t kEnter = u'\r';
constexpr char16_t kShift = u'\x0E';
constexpr char16_t kSwitch = u'\x0F';

// Two layers of four rows; ' ' is the space bar. The symbols hold what masks,
// paths and file names need besides letters and digits.
constexpr std::u16string_view kLetters[] = {u"1234567890-=\b", u"qwertyuiop[]", u"asdfghjkl;'\r",
                                            u"\x0Ezxcvbnm,./\x0F "};
constexpr std::u16string_view kSymbols[] = {u"1234567890-=\b", u"!@#$%&*()_+", u"\\/:;\"'?[]{}\r",
                                            u"\x0E,.~`^|<>\x0F "};
constexpr size_t kRowCount = 4;
constexpr int kColumns = 13;

HWND g_panel = nullptr;
int g_pressedRow = -1, g_pressedCol = -1;
bool g_shift = false;    // the next letter is a capital
bool g_symbols = false;  // the symbols layer shows

std::u16string_view Row(size_t row) { return g_symbols ? kSymbols[row] : kLetters[row]; }

RECT KeyRect(RECT client, size_t row, size_t col) {
    const int h = (client.bottom - client.top) / static_cast<int>(kRowCount);
    const int n = static_cast<int>(Row(row).size());
    const int w = (client.right - client.left) / kColumns;
    // The middle rows are staggered; the bottom row has the most keys.
    const int indent = row + 1 < kRowCount ? static_cast<int>(row) * w / 3 : 0;
    int left = client.left + indent + static_cast<int>(col) * w;
    int right = left + w;
    if (col + 1 == static_cast<size_t>(n)) right = client.right;  // the last key takes what is left
    return RECT{left, client.top + static_cast<int>(row) * h, right, client.top + static_cast<int>(row + 1) * h};
}

bool KeyAt(RECT client, POINT p, int& row, int& col) {
    for (size_t r = 0; r < kRowCount; ++r) {
        for (size_t c = 0; c < Row(r).size(); ++c) {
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

// What a key types with Shift as it is now.
char16_t Typed(char16_t key) {
    if (g_shift && key >= u'a' && key <= u'z') return static_cast<char16_t>(key - u'a' + u'A');
    return key;
}

std::u16string Label(char16_t key) {
    switch (key) {
        case kBackspace: return u"\u2190";
        case kEnter: return u"\u21b5";
        case kShift: return u"\u21e7";
        case kSwitch: return g_symbols ? u"ab" : u"#?";
        case u' ': return u"\u2423";
        default: return std::u16string(1, Typed(key));
    }
}

void TypeKey(char16_t key) {
    if (key == kShift) {
        g_shift = !g_shift;
        return;
    }
    if (key == kSwitch) {
        g_symbols = !g_symbols;
        return;
    }
    // Through the input queue, as typed keys travel, so that dialogs see
    // Enter and edits see characters.
    if (key == kBackspace || key == kEnter) {
        const UINT vk = key == kBackspace ? VK_BACK : VK_RETURN;
        gui::QueueKey(vk, true);
        gui::QueueKey(vk, false);
        return;
    }
    gui::QueueChar(Typed(key));
    // Shift holds for one letter.
    if (key >= u'a' && key <= u'z') g_shift = false;
}

void PaintPanel(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t r = 0; r < kRowCount; ++r) {
        for (size_t c = 0; c < Row(r).size(); ++c) {
            RECT k = KeyRect(client, r, c);
            const char16_t key = Row(r)[c];
            const bool pressed = g_pressedRow == static_cast<int>(r) && g_pressedCol == static_cast<int>(c);
            // Shift shows as held while it is on.
            const bool down = pressed || (key == kShift && g_shift);
            RECT face{k.left + 1, k.top + 1, k.right - 1, k.bottom - 1};
            FillRect(dc, &face, GetSysColorBrush(down ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
            const std::u16string label = Label(key);
            SetTextColor(dc, GetSysColor(down ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            DrawTextW(dc, label.data(), static_cast<int>(label.size()), &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

// Each key in the dump: its label, its character as the id, Shift checked
// while it is on, and its rectangle on the screen.
void DumpPanel(HWND hwnd, platform::WindowDumpDetails& details) {
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    for (size_t r = 0; r < kRowCount; ++r) {
        for (size_t c = 0; c < Row(r).size(); ++c) {
            const char16_t key = Row(r)[c];
            platform::DumpItem item;
            item.text = Label(key);
            item.id = key;
            item.checked = key == kShift && g_shift;
            const RECT k = KeyRect(client, r, c);
            item.rect = RECT{k.left + origin.x, k.top + origin.y, k.right + origin.x, k.bottom + origin.y};
            details.items.push_back(std::move(item));
        }
    }
}

// A change asked for while the stylus is down waits until it is lifted: a
// tap that moves the focus out of a text field would otherwise see the
// dialog resized under it between its down and its up, and miss.
constexpr UINT_PTR kDeferTimer = 7;
int g_pendingPanel = -1;  // -1 none, else the state asked for

bool StylusDown() { return (GetKeyState(VK_LBUTTON) & 0x8000) != 0; }

void ApplyPendingPanel(HWND hwnd) {
    if (StylusDown()) return;
    KillTimer(hwnd, kDeferTimer);
    const int pending = g_pendingPanel;
    g_pendingPanel = -1;
    if (pending >= 0) SetInputPanelShown(pending != 0);
}

LRESULT PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kDeferTimer) ApplyPendingPanel(hwnd);
            return 0;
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
            if (on && row == g_pressedRow && col == g_pressedCol)
                TypeKey(Row(static_cast<size_t>(row))[static_cast<size_t>(col)]);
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
    if (gui::RegisterClassOnce(wc)) platform::SetWindowDumpHook(u"SipWndClass", &DumpPanel);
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

void RequestInputPanel(bool shown) {
    if (StylusDown()) {
        if (HWND p = EnsurePanel()) {
            g_pendingPanel = shown ? 1 : 0;
            SetTimer(p, kDeferTimer, 20, nullptr);
            return;
        }
    }
    g_pendingPanel = -1;
    SetInputPanelShown(shown);
}

void ForgetPendingInputPanel() { g_pendingPanel = -1; }

}  // namespace device

BOOL SipShowIM(DWORD flags) {
    device::EnsureShellClasses();
    device::RequestInputPanel((flags & SIPF_ON) != 0);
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
