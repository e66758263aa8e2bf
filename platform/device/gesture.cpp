// Tap-and-hold: SHRecognizeGesture watches the stylus resting where it went
// down, shows a ring of dots that fills while it rests, and answers once
// it has rested long enough. A move beyond a few pixels or a lift cancels;
// the cancelling stylus message stays queued for the window.
#include "device/shell_classes.h"
#include "device/shell_layout.h"

#include "gui/class_registry.h"

#include <platform/kernel.h>

#include <cmath>
#include <cstdlib>

namespace device {

namespace {

constexpr DWORD kHoldMs = 500;
constexpr DWORD kLongHoldMs = 1000;
constexpr UINT_PTR kTick = 1;
DWORD g_ringStart = 0;
DWORD g_ringLength = kHoldMs;

LRESULT RingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT c;
        GetClientRect(hwnd, &c);
        FillRect(dc, &c, GetSysColorBrush(COLOR_WINDOW));
        const int k = Scale();
        const int cx = c.right / 2, cy = c.bottom / 2, radius = 9 * k;
        const DWORD elapsed = GetTickCount() - g_ringStart;
        const int lit = static_cast<int>(std::min<DWORD>(8, elapsed * 8 / std::max<DWORD>(1, g_ringLength)));
        for (int i = 0; i < 8; ++i) {
            const double a = (i * 45.0 - 90.0) * 3.14159265358979 / 180.0;
            const int x = cx + static_cast<int>(std::lround(radius * std::cos(a)));
            const int y = cy + static_cast<int>(std::lround(radius * std::sin(a)));
            const RECT dot{x - 2 * k, y - 2 * k, x + 2 * k, y + 2 * k};
            FillRect(dc, &dot, GetSysColorBrush(i < lit ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_TIMER) {
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    if (message == WM_MOUSEACTIVATE) return 3;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateRing(POINT screen, DWORD length) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &RingProc;
    wc.lpszClassName = u"SHRGRing";
    gui::RegisterClassOnce(wc);
    g_ringStart = GetTickCount();
    g_ringLength = length;
    const int size = 24 * Scale();
    return CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"SHRGRing", u"", WS_POPUP, screen.x - size / 2,
                           screen.y - size / 2, size, size, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

}  // namespace device

DWORD SHRecognizeGesture(PSHRGINFO info) {
    if (!info || !IsWindow(info->hwndClient)) return 0;
    device::EnsureShellClasses();
    POINT start = info->ptDown;
    ClientToScreen(info->hwndClient, &start);
    const DWORD length = (info->dwFlags & SHRG_LONGDELAY) ? device::kLongHoldMs : device::kHoldMs;
    const int tolerance = 5 * device::Scale();
    HWND ring = device::CreateRing(start, length);
    // The ring's timer paces the loop; the ring shows after a short rest.
    if (ring) SetTimer(ring, device::kTick, 50, nullptr);
    const DWORD begin = GetTickCount();
    bool recognised = false;
    for (;;) {
        MSG m;
        if (PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE)) {
            const bool far = std::abs(m.pt.x - start.x) > tolerance || std::abs(m.pt.y - start.y) > tolerance;
            if (m.message != WM_MOUSEMOVE || far) break;  // lift, new tap or move: cancelled, message kept
            PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);  // a tremble at rest
            continue;
        }
        if (GetTickCount() - begin >= length) {
            recognised = true;
            break;
        }
        if (!ring || !GetMessageW(&m, ring, 0, 0)) break;
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
            // The stylus over the ring itself: judge it here, and hand a
            // cancelling message on to the window under the ring.
            const bool far = std::abs(m.pt.x - start.x) > tolerance || std::abs(m.pt.y - start.y) > tolerance;
            if (m.message == WM_MOUSEMOVE && !far) continue;
            DestroyWindow(ring);
            ring = nullptr;
            HWND target = GetCapture() ? GetCapture() : WindowFromPoint(m.pt);
            if (target) {
                POINT c = m.pt;
                ScreenToClient(target, &c);
                PostMessageW(target, m.message, m.wParam, MAKELPARAM(c.x, c.y));
            }
            break;
        }
        if (m.message == WM_TIMER && ring && !IsWindowVisible(ring) && !(info->dwFlags & SHRG_NOANIMATION) &&
            GetTickCount() - begin >= 100) {
            ShowWindow(ring, SW_SHOWNOACTIVATE);
        }
        DispatchMessageW(&m);
    }
    if (ring && IsWindow(ring)) DestroyWindow(ring);
    if (!recognised) return 0;
    if (info->dwFlags & SHRG_NOTIFYPARENT) {
        NMRGINFO nm{};
        HWND parent = GetParent(info->hwndClient);
        nm.hdr.hwndFrom = info->hwndClient;
        nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(info->hwndClient));
        nm.hdr.code = GN_CONTEXTMENU;
        nm.ptAction = start;
        if (parent) SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    }
    return GN_CONTEXTMENU;
}
