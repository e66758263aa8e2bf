// What a window does with a message its procedure leaves alone.
#include "gui/window_tree.h"

#include <platform/gdi.h>
#include <platform/kernel.h>

#include <algorithm>

using gui::FindWindowRecord;
using gui::Window;

namespace {

LRESULT EraseBackground(Window& w, HDC dc) {
    // Without a background brush nothing is painted, and the 0 tells the sender that the
    // background was not erased.
    HBRUSH brush = w.cls ? w.cls->background : nullptr;
    if (!brush) return 0;
    // A system colour index plus one works as a brush too (drawing knows it).
    const RECT client = gui::ClientRect(w);
    FillRect(dc, &client, brush);
    return 1;
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (message) {
        // Nothing is drawn, but the BeginPaint and EndPaint pair validates the update area;
        // without it WM_PAINT would keep coming.
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return EraseBackground(*w, reinterpret_cast<HDC>(wParam));
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_SETTEXT: {
            const auto* text = reinterpret_cast<LPCWSTR>(lParam);
            // A null text clears the title.
            w->text = text ? std::u16string(text) : std::u16string();
            return TRUE;
        }
        case WM_GETTEXT: {
            auto* out = reinterpret_cast<LPWSTR>(lParam);
            const auto size = static_cast<size_t>(wParam);
            if (!out || size == 0) return 0;
            // The size includes the terminator: a text of 5 units with size 4 copies 3 and returns
            // 3.
            const size_t n = std::min(w->text.size(), size - 1);
            std::copy_n(w->text.data(), n, out);
            out[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                const HWND focus = GetFocus();
                const Window* f = FindWindowRecord(focus);
                // Focus already on this window or inside it stays put, so activation does not take
                // it away from a control.
                if (!f || (focus != hwnd && !gui::IsDescendant(*w, *f))) SetFocus(hwnd);
            }
            return 0;
        // Each child window that leaves the message to this default passes it on with its
        // parameters unchanged, so it climbs until a procedure handles it or a window that is no
        // child is reached.
        case WM_HELP:
            // Help asked in a control goes up to its parent.
            if (w->Child() && w->parent) return SendMessageW(w->parent, WM_HELP, wParam, lParam);
            return 0;
        case WM_MOUSEACTIVATE: return 1;  // MA_ACTIVATE
        default: return 0;
    }
}
