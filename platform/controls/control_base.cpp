/*
 * Gives the controls their common plumbing: class registration, messages to the parent, colours
 * and text copying. Notifications are sent synchronously, so the parent may destroy the control
 * before they return, and both senders report whether the window still exists.
 */
#include "controls/control_base.h"

#include "gui/class_registry.h"

#include <platform/kernel.h>

#include <algorithm>

namespace controls {

void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style) {
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    // Reserves the slot at offset 0 that StateOf, AttachState and DetachState use; without it they
    // would have nowhere to keep the pointer.
    wc.cbWndExtra = kStateBytes;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    gui::RegisterClassOnce(wc);
}

int ControlId(HWND control) { return GetDlgCtrlID(control); }

bool NotifyCommand(HWND control, int code) {
    const HWND parent = GetParent(control);
    if (!parent) return IsWindow(control) != FALSE;
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(ControlId(control), code), reinterpret_cast<LPARAM>(control));
    return IsWindow(control) != FALSE;
}

LRESULT NotifyParent(HWND control, NMHDR& header, UINT code, bool* alive) {
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(ControlId(control));
    header.code = code;
    const HWND parent = GetParent(control);
    LRESULT r = 0;
    if (parent) r = SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    if (alive) *alive = IsWindow(control) != FALSE;
    return r;
}

// Taking the longer side makes the answer independent of rotation: 240x320 and 320x240 both give
// 1, 480x640 gives 2.
int Scale() { return std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) >= 480 ? 2 : 1; }

HBRUSH ParentBrush(HWND control, HDC dc, UINT ctlColorMessage) {
    // Set before the parent is asked, so that its handler can override them.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    const HWND parent = GetParent(control);
    HBRUSH brush = nullptr;
    if (parent) {
        brush = reinterpret_cast<HBRUSH>(
            SendMessageW(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    }
    return brush ? brush : GetSysColorBrush(COLOR_WINDOW);
}

std::u16string WindowText(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    // One extra unit holds the terminator; the resize below drops it and whatever was not filled.
    std::u16string s(static_cast<size_t>(n) + 1, u'\0');
    const int got = GetWindowTextW(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(std::max(got, 0)));
    return s;
}

std::u16string TextArg(LPARAM lParam) {
    const auto* p = reinterpret_cast<LPCWSTR>(lParam);
    return p ? std::u16string(p) : std::u16string();
}

int CopyOut(const std::u16string& text, LPWSTR out, int size) {
    if (!out || size <= 0) return 0;
    // `size` includes the terminator: 10 units into a buffer of 5 copy 4 and put the zero at index
    // 4.
    const int n = std::min(static_cast<int>(text.size()), size - 1);
    std::copy_n(text.data(), n, out);
    out[n] = 0;
    return n;
}

}  // namespace controls
