/*
 * Shows a small window with a caption band, a clock, a progress bar and a box that counts taps.
 * The main window creates these parts as children of a second class, and its timer advances the
 * bar and the clock by changing shared state and invalidating the part concerned. Each part then
 * repaints itself, choosing what to draw by its control ID. Fonts and both classes must exist
 * before the main window is created, because the parts are made while that call is still running.
 */
#include "host/demo_program.h"

#include <platform/gdi.h>
#include <platform/gui.h>
#include <platform/kernel.h>

#include <string>

namespace host::demo {
namespace {

// These IDs are given to the parts at creation and are all that tells one from another in
// PartProc.
constexpr int kIdBand = 1;
constexpr int kIdClock = 2;
constexpr int kIdBar = 3;
constexpr int kIdBox = 4;
constexpr UINT_PTR kTimer = 1;

struct State {
    HFONT font = nullptr;
    HFONT bold = nullptr;
    int barStep = 0;
    int taps = 0;
    HWND clock = nullptr;
    HWND bar = nullptr;
    HWND box = nullptr;
};
// One set of state for the whole program, reset at the start of Run(). The window handles in it
// are filled in during WM_CREATE.
State g;

HFONT MakeFont(int height, LONG weight) {
    LOGFONTW lf{};
    // A negative height asks for the height of the characters without the internal leading; a
    // positive one would mean the whole cell.
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    const char16_t face[] = u"Tahoma";
    // The count includes the terminating zero, so 7 units are copied for the 6 letters.
    for (size_t i = 0; i < sizeof face / sizeof face[0]; ++i) lf.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&lf);
}

void Fill(HDC dc, const RECT& r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    // FillRect does not leave the brush selected in the DC, so it can be deleted right away.
    DeleteObject(b);
}

void PaintText(HWND hwnd, HDC dc, const RECT& client, COLORREF back, COLORREF text, HFONT font, UINT format) {
    Fill(dc, client, back);
    WCHAR buf[128];
    // Longer text is cut to 127 units and a terminating zero.
    GetWindowTextW(hwnd, buf, 128);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    RECT r = client;
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX draws an ampersand as it
    // is instead of underlining the next letter.
    DrawTextW(dc, buf, -1, &r, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // Puts the old font back, so the shared font is not left selected in a DC when Run() deletes
    // it.
    SelectObject(dc, old);
}

LRESULT PartProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // every part paints all of itself
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint also validates the window; without it WM_PAINT would keep coming, so it
            // is called even for an ID that draws nothing.
            HDC dc = BeginPaint(hwnd, &ps);
            RECT c;
            GetClientRect(hwnd, &c);
            switch (GetDlgCtrlID(hwnd)) {
                case kIdBand:
                    PaintText(hwnd, dc, c, kBand, kBandText, g.bold, DT_CENTER);
                    break;
                case kIdClock:
                    PaintText(hwnd, dc, c, kBackground, RGB(0, 0, 0), g.font, DT_LEFT);
                    break;
                case kIdBar: {
                    Fill(dc, c, RGB(0, 0, 0));
                    RECT inside{1, 1, c.right - 1, c.bottom - 1};
                    Fill(dc, inside, kBackground);
                    RECT done = inside;
                    // Multiplies before dividing, since barStep / kBarSteps alone would be 0 until
                    // the last step. With an inside 98 wide and 20 steps, step 5 fills 98 * 5 / 20
                    // = 24 pixels.
                    done.right = inside.left + (inside.right - inside.left) * g.barStep / kBarSteps;
                    Fill(dc, done, kBarFill);
                    break;
                }
                case kIdBox:
                    PaintText(hwnd, dc, c, g.taps ? kBoxTapped : kBoxIdle, RGB(0, 0, 0), g.font, DT_CENTER);
                    break;
            }
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_LBUTTONUP:
            if (GetDlgCtrlID(hwnd) == kIdBox) {
                ++g.taps;
                // Gives "Tapped once" for the first tap and "Tapped 3 times" for the third. The
                // text is plain ASCII, so it can be widened character by character below.
                const std::string n = g.taps == 1 ? "once" : std::to_string(g.taps) + " times";
                const std::u16string text = u"Tapped " + std::u16string(n.begin(), n.end());
                SetWindowTextW(hwnd, text.c_str());
                // No erase is asked for, because the part fills its whole client area when it
                // paints.
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void UpdateClock() {
    const DWORD seconds = GetTickCount() / 1000;
    std::string s = "Device time: " + std::to_string(seconds) + " s";
    const std::u16string text(s.begin(), s.end());
    WCHAR old[64];
    GetWindowTextW(g.clock, old, 64);
    // The timer fires about five times a second but the text changes once, so most ticks end here
    // without a repaint. The longest text, "Device time: 4294967 s", has 22 units and fits the
    // buffer, so the comparison sees all of it.
    if (text != old) {
        SetWindowTextW(g.clock, text.c_str());
        InvalidateRect(g.clock, nullptr, FALSE);
    }
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            auto part = [&](int id, const RECT& r, const char16_t* text) {
                return CreateWindowExW(0, u"KarvoDemoPart", text, WS_CHILD | WS_VISIBLE, r.left, r.top,
                                       r.right - r.left, r.bottom - r.top, hwnd,
                                       reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
            };
            part(kIdBand, kBandRect, u"Karvo");
            g.clock = part(kIdClock, kClockRect, u"");
            g.bar = part(kIdBar, kBarRect, u"");
            g.box = part(kIdBox, kBoxRect, u"Tap here");
            // Needs g.clock, so it comes after the parts; it gives the clock its first text
            // without waiting for the timer.
            UpdateClock();
            SetTimer(hwnd, kTimer, 200, nullptr);
            return 0;
        }
        case WM_TIMER:
            if (wParam == kTimer) {
                // The step runs from 0 to kBarSteps inclusive, so the bar is shown both empty and
                // full before it starts over.
                g.barStep = (g.barStep + 1) % (kBarSteps + 1);
                InvalidateRect(g.bar, nullptr, FALSE);
                UpdateClock();
            }
            return 0;
        case WM_KEYDOWN:
            // Escape takes the same way out as closing the window: WM_CLOSE destroys it, and
            // WM_DESTROY stops the timer and ends the message loop.
            if (wParam == VK_ESCAPE) PostMessageW(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            KillTimer(hwnd, kTimer);
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int Run(HINSTANCE instance, int showCommand) {
    g = State{};
    g.font = MakeFont(13, 400);
    g.bold = MakeFont(13, FW_BOLD);
    WNDCLASSW part{};
    part.lpfnWndProc = PartProc;
    part.hInstance = instance;
    part.lpszClassName = u"KarvoDemoPart";
    WNDCLASSW main{};
    main.lpfnWndProc = MainProc;
    main.hInstance = instance;
    main.hbrBackground = CreateSolidBrush(kBackground);
    main.lpszClassName = u"KarvoDemo";
    // Both classes are needed before the window is created, since WM_CREATE already makes windows
    // of the second one.
    if (!RegisterClassW(&part) || !RegisterClassW(&main)) return 1;
    HWND hwnd = CreateWindowExW(0, u"KarvoDemo", u"Karvo", 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, showCommand);
    // Paints the window now, without waiting for the message loop to reach WM_PAINT.
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The loop ends after the main window and its children are destroyed, so no window of either
    // class is left and the fonts are out of use.
    UnregisterClassW(u"KarvoDemo", instance);
    UnregisterClassW(u"KarvoDemoPart", instance);
    DeleteObject(main.hbrBackground);
    DeleteObject(g.font);
    DeleteObject(g.bold);
    // The last message is WM_QUIT, and its wParam is the code given to PostQuitMessage, here 0; a
    // failed start returns 1 above.
    return static_cast<int>(msg.wParam);
}

}  // namespace host::demo

// Until the program brings its own entry point, the host shows the
// demonstration; the program's WinMain replaces this one at link time.
__attribute__((weak)) int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    return host::demo::Run(instance, showCommand);
}
