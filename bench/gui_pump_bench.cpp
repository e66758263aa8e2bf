// The cost of the message pump's busy path: one zero-interval timer tick
// (what one step of a file operation pays), and a tick that also changes two
// texts and a progress bar and so causes their painting.
#include "gdi/surface.h"
#include "gui/pump.h"

#include <platform/device_setup.h>
#include <platform/gdi.h>
#include <platform/gui.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

int g_ticks = 0;
int g_barPos = 0;
HFONT g_font = nullptr;

LRESULT MainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_TIMER) {
        ++g_ticks;
        return 0;
    }
    if (m == WM_ERASEBKGND) return 1;
    return DefWindowProcW(h, m, w, l);
}

// A label that draws its text, and a bar that fills up to g_barPos of 1000.
LRESULT PartProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_ERASEBKGND) return 1;
    if (m != WM_PAINT) return DefWindowProcW(h, m, w, l);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT c;
    GetClientRect(h, &c);
    if (GetDlgCtrlID(h) == 3) {
        RECT done = c;
        done.right = c.left + (c.right - c.left) * g_barPos / 1000;
        RECT rest = c;
        rest.left = done.right;
        FillRect(dc, &done, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        FillRect(dc, &rest, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    } else {
        FillRect(dc, &c, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        WCHAR text[128];
        GetWindowTextW(h, text, 128);
        HGDIOBJ old = SelectObject(dc, g_font);
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, text, -1, &c, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    EndPaint(h, &ps);
    return 0;
}

struct Setup {
    HWND main = nullptr;
    HWND label1 = nullptr;
    HWND label2 = nullptr;
    HWND bar = nullptr;

    explicit Setup(bool virtualTime = true) {
        gui::ResetForTests();
        platform::UseVirtualTime(virtualTime, 0);
        gdi::ResizeScreen(240, 320);
        WNDCLASSW wc{};
        wc.lpfnWndProc = MainProc;
        wc.lpszClassName = u"BenchMain";
        RegisterClassW(&wc);
        wc.lpfnWndProc = PartProc;
        wc.lpszClassName = u"BenchPart";
        RegisterClassW(&wc);
        LOGFONTW lf{};
        lf.lfHeight = -13;
        const char16_t face[] = u"Tahoma";
        std::copy(std::begin(face), std::end(face), lf.lfFaceName);
        g_font = CreateFontIndirectW(&lf);
        main =
            CreateWindowExW(0, u"BenchMain", u"Copy", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
        auto part = [&](int id, int y, int height) {
            return CreateWindowExW(0, u"BenchPart", u"", WS_VISIBLE | WS_CHILD, 10, y, 220, height, main,
                                   reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
        };
        label1 = part(1, 40, 16);
        label2 = part(2, 60, 16);
        bar = part(3, 90, 12);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
    ~Setup() {
        gui::ResetForTests();
        DeleteObject(g_font);
        platform::UseVirtualTime(false);
    }
};

void BM_ZeroIntervalTick(benchmark::State& state) {
    Setup s;
    SetTimer(s.main, 1, 0, nullptr);
    MSG m;
    g_ticks = 0;
    for (auto _ : state) {
        GetMessageW(&m, nullptr, 0, 0);
        DispatchMessageW(&m);
    }
    if (g_ticks != static_cast<int>(state.iterations())) state.SkipWithError("not every message was a tick");
}
BENCHMARK(BM_ZeroIntervalTick);

// Each iteration: one tick that sets two texts and moves the bar, then
// whatever painting the pump delivers before the next tick. In virtual time
// every tick is painted; in real time painting is paced to the display's
// rate while the timer keeps the pump busy.
void TickWithTwoTextsAndBar(benchmark::State& state, bool realTime) {
    Setup s(!realTime);
    SetTimer(s.main, 1, 0, nullptr);
    int n = 0;
    MSG m;
    int paints = 0;
    for (auto _ : state) {
        ++n;
        const std::string a = "Copying file " + std::to_string(n) + " of 20000";
        const std::string b = std::to_string(n * 37) + " K copied";
        const std::u16string ua(a.begin(), a.end());
        const std::u16string ub(b.begin(), b.end());
        SetWindowTextW(s.label1, ua.c_str());
        InvalidateRect(s.label1, nullptr, FALSE);
        SetWindowTextW(s.label2, ub.c_str());
        InvalidateRect(s.label2, nullptr, FALSE);
        g_barPos = n % 1000;
        InvalidateRect(s.bar, nullptr, FALSE);
        for (;;) {
            GetMessageW(&m, nullptr, 0, 0);
            if (m.message == WM_PAINT) ++paints;
            DispatchMessageW(&m);
            if (m.message == WM_TIMER) break;
        }
    }
    state.counters["paints_per_tick"] = static_cast<double>(paints) / static_cast<double>(state.iterations());
}

void BM_TickWithTwoTextsAndBar_EveryTickPainted(benchmark::State& state) { TickWithTwoTextsAndBar(state, false); }
BENCHMARK(BM_TickWithTwoTextsAndBar_EveryTickPainted);

void BM_TickWithTwoTextsAndBar_PacedRealTime(benchmark::State& state) { TickWithTwoTextsAndBar(state, true); }
BENCHMARK(BM_TickWithTwoTextsAndBar_PacedRealTime);

}  // namespace

BENCHMARK_MAIN();
