// Retrieval order, zero-interval timers, virtual-time timers and nested
// modal loops.
#include "gui_fixture.h"

#include <platform/kernel.h>

namespace {

// Pins down the order in which the message pump hands out work and how it treats time. The tests
// pull messages themselves with GetMessageW, Pull or Drain and compare the kinds, ids or times
// with an exact sequence. Time is virtual, so timer tests compare exact milliseconds. Some tests
// install a gui::Backend of their own to count or answer the pump's calls to Poll and Wait, and
// window handlers start timers' follow-up work or nested loops from inside a dispatch.
class MessageOrderTest : public GuiTest {};

// Pulls `n` messages with GetMessageW and dispatches them, returning their kinds.
std::vector<UINT> Pull(int n) {
    std::vector<UINT> kinds;
    MSG m;
    // Stops early when GetMessageW returns zero for WM_QUIT. Messages are noted before dispatch,
    // so sent ones, which are never retrieved, do not appear in the result.
    for (int i = 0; i < n && GetMessageW(&m, nullptr, 0, 0); ++i) {
        kinds.push_back(m.message);
        DispatchMessageW(&m);
    }
    return kinds;
}

TEST_F(MessageOrderTest, SentPostedInputPaintTimerInThatOrder) {
    HWND w = Top({0, 0, 240, 320});
    Drain();  // creation paint
    ClearLog();
    // The four kinds are queued in the reverse of the expected order, so arrival order alone
    // cannot make the test pass.
    SetTimer(w, 7, 0, nullptr);
    InvalidateRect(w, nullptr, FALSE);
    gui::QueueStylus(gui::Stylus::Down, {10, 10});
    PostMessageW(w, WM_USER, 0, 0);
    // A message sent from inside the posted one is handled right there.
    handlers[w] = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) SendMessageW(h, WM_USER + 1, 0, 0);
        if (m == WM_PAINT) {
            PAINTSTRUCT ps;
            // BeginPaint validates the window. Without it the area would stay invalid and WM_PAINT
            // would keep coming ahead of the timer.
            BeginPaint(h, &ps);
            EndPaint(h, &ps);
            return 0;
        }
        return std::nullopt;
    };
    EXPECT_EQ(Pull(4), (std::vector<UINT>{WM_USER, WM_LBUTTONDOWN, WM_PAINT, WM_TIMER}));
    // The log has one entry more than the pull: WM_USER + 1 went straight to the window procedure
    // during the dispatch of WM_USER.
    EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_USER, WM_USER + 1, WM_LBUTTONDOWN, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageOrderTest, QuitComesAfterPostedMessagesAndEndsGetMessage) {
    HWND w = Top({0, 0, 10, 10});
    Drain();
    // Posted before WM_USER yet retrieved after it: the quit waits until the posted messages are
    // gone, and its code 3 arrives in wParam.
    PostQuitMessage(3);
    PostMessageW(w, WM_USER, 0, 0);
    MSG m;
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
    EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 3u);
}

// A backend that delivers a tap on its third poll and counts its calls.
class ScriptedBackend : public gui::Backend {
public:
    void Wait(int64_t) override { ++waits; }
    void Poll(bool) override {
        // Counts first and compares after, so the tap is queued exactly once, on the third call.
        if (++polls == 3) {
            gui::QueueStylus(gui::Stylus::Down, {5, 5});
            gui::QueueStylus(gui::Stylus::Up, {5, 5});
        }
    }
    int polls = 0;
    int waits = 0;
};

TEST_F(MessageOrderTest, ZeroIntervalTimerStarvesNeitherPaintingNorInput) {
    HWND w = Top({0, 0, 240, 320});
    Drain();
    ScriptedBackend backend;
    gui::SetBackend(&backend);
    int ticks = 0;
    handlers[w] = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_TIMER) {
            ++ticks;
            InvalidateRect(h, nullptr, FALSE);  // every step changes what is shown
            return 0;
        }
        return std::nullopt;
    };
    SetTimer(w, 1, 0, nullptr);
    ClearLog();
    const std::vector<UINT> kinds = Pull(20);
    // Each tick's change is painted before the next tick, and the tap that
    // arrived meanwhile is delivered without waiting for the timer to stop.
    int paintsBetweenTicks = 0;
    for (size_t i = 1; i < kinds.size(); ++i) {
        // Forbids only two ticks in a row; a stylus message between a tick and its paint is
        // allowed.
        if (kinds[i - 1] == WM_TIMER) {
            EXPECT_NE(kinds[i], static_cast<UINT>(WM_TIMER)) << "tick " << i << " not followed by its paint";
        }
        if (kinds[i] == WM_PAINT) ++paintsBetweenTicks;
    }
    // Twenty messages less the tap's two leave 18, or about nine pairs of tick and paint. The
    // bound of 8 leaves room for one pair less.
    EXPECT_GE(paintsBetweenTicks, 8);
    EXPECT_EQ(Count(w, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(Count(w, WM_LBUTTONUP), 1);
    EXPECT_GE(backend.polls, 3);
    EXPECT_EQ(backend.waits, 0) << "the pump must not block while a zero-interval timer runs";
    EXPECT_GE(ticks, 8);
}

TEST_F(MessageOrderTest, ZeroIntervalTimersTakeTurns) {
    HWND w = Top({0, 0, 10, 10});
    Drain();
    SetTimer(w, 1, 0, nullptr);
    SetTimer(w, 2, 0, nullptr);
    std::vector<WPARAM> ids;
    MSG m;
    // Nothing is dispatched: the turns must alternate from retrieval alone, with both timers due
    // all the time.
    for (int i = 0; i < 6 && GetMessageW(&m, nullptr, 0, 0); ++i) ids.push_back(m.wParam);
    EXPECT_EQ(ids, (std::vector<WPARAM>{1, 2, 1, 2, 1, 2}));
}

TEST_F(MessageOrderTest, TimersFireAtTheirDeviceTimesInVirtualTime) {
    HWND w = Top({0, 0, 10, 10});
    Drain();
    // Baseline for the times below, since the clock need not start at zero.
    const DWORD start = GetTickCount();
    SetTimer(w, 200, 200, nullptr);
    SetTimer(w, 50, 50, nullptr);
    std::vector<std::pair<WPARAM, DWORD>> fired;
    MSG m;
    for (int i = 0; i < 6 && GetMessageW(&m, nullptr, 0, 0); ++i) {
        ASSERT_EQ(m.message, static_cast<UINT>(WM_TIMER));
        fired.emplace_back(m.wParam, GetTickCount() - start);
    }
    // At 200 both timers are due. The 200 ms timer, which was set first, comes before the fourth
    // tick of the 50 ms one, and both report the same time.
    const std::vector<std::pair<WPARAM, DWORD>> want{{50, 50}, {50, 100}, {50, 150}, {200, 200}, {50, 200}, {50, 250}};
    EXPECT_EQ(fired, want);
}

// A plain timer procedure cannot capture locals, so the count is global and the test resets it
// before use.
int g_procTicks = 0;
void KillingProc(HWND, UINT, UINT_PTR id, DWORD) {
    ++g_procTicks;
    KillTimer(nullptr, id);
}

TEST_F(MessageOrderTest, TimerKilledInsideItsTickStops) {
    g_procTicks = 0;
    // Without a window the system picks the id and returns it, so the returned value is the one to
    // use in KillTimer.
    const UINT_PTR id = SetTimer(nullptr, 0, 0, &KillingProc);
    ASSERT_NE(id, 0u);
    // Drain returns the number of messages it handled: one tick, after which the procedure has
    // killed its own timer.
    EXPECT_EQ(Drain(), 1);
    EXPECT_EQ(g_procTicks, 1);
    EXPECT_FALSE(KillTimer(nullptr, id));

    // A tick already taken off the queue is not delivered once its timer is gone.
    HWND w = Top({0, 0, 10, 10});
    Drain();
    SetTimer(w, 9, 0, nullptr);
    MSG m;
    // The tick is held in m before the handler is installed. Dispatching it later runs the handler
    // once, which kills the timer, so the final Drain finds nothing.
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(m.message, static_cast<UINT>(WM_TIMER));
    int windowTicks = 0;
    handlers[w] = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_TIMER) {
            ++windowTicks;
            KillTimer(h, 9);
        }
        return std::nullopt;
    };
    DispatchMessageW(&m);
    EXPECT_EQ(windowTicks, 1);
    EXPECT_EQ(Drain(), 0);
}

TEST_F(MessageOrderTest, NestedModalLoopsEndFromInside) {
    HWND main = Top({0, 0, 240, 320});
    HWND outer = Top({0, 0, 200, 200}, WS_VISIBLE, main);
    HWND inner = Top({0, 0, 100, 100}, WS_VISIBLE, outer);
    Drain();
    bool outerDone = false;
    bool innerDone = false;
    std::vector<std::string> trace;
    // Takes the flag by reference, so a handler deeper in the stack can end a loop that is already
    // running.
    auto modalLoop = [&](bool& done, const char* name) {
        trace.push_back(std::string(name) + " begins");
        MSG m;
        while (!done && GetMessageW(&m, nullptr, 0, 0)) DispatchMessageW(&m);
        trace.push_back(std::string(name) + " ends");
    };
    handlers[main] = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) modalLoop(outerDone, "outer");
        return std::nullopt;
    };
    handlers[outer] = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) modalLoop(innerDone, "inner");
        return std::nullopt;
    };
    handlers[inner] = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) {
            // The innermost handler closes both loops and the outer dialog,
            // which takes the inner one (its owned window) with it.
            outerDone = innerDone = true;
            DestroyWindow(outer);
        }
        return std::nullopt;
    };
    PostMessageW(main, WM_USER, 0, 0);
    // The posting order builds the nesting: main's message starts the outer loop, that loop
    // dispatches outer's message, which starts the inner loop, and that one dispatches inner's.
    PostMessageW(outer, WM_USER, 0, 0);
    PostMessageW(inner, WM_USER, 0, 0);
    // Both flags are set before either loop asks for another message, so this one stays in the
    // queue for Drain and must still arrive exactly once.
    PostMessageW(main, WM_USER + 5, 0, 0);
    Drain(3);  // runs all three: the loops nest inside the first dispatch
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer ends"}));
    EXPECT_FALSE(IsWindow(outer));
    EXPECT_FALSE(IsWindow(inner));
    EXPECT_TRUE(IsWindow(main));
    Drain();
    EXPECT_EQ(Count(main, WM_USER + 5), 1);
}

TEST_F(MessageOrderTest, GetMessageWaitsOnTheBackendUntilTheNextTimer) {
    struct WaitRecorder : gui::Backend {
        void Wait(int64_t t) override {
            timeouts.push_back(t);
            // Virtual time moves only when told to, so the wait advances it by the requested
            // amount and makes the timer due. A negative timeout counts as 1 ms, because the
            // unsigned cast would turn it into a huge jump.
            platform::AdvanceVirtualTime(static_cast<uint64_t>(t < 0 ? 1 : t));
        }
        void Poll(bool) override {}
        std::vector<int64_t> timeouts;
    } backend;
    gui::SetBackend(&backend);
    HWND w = Top({0, 0, 10, 10});
    Drain();
    SetTimer(w, 1, 120, nullptr);
    MSG m;
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
    // One wait for the whole 120 ms: the pump neither splits the interval nor waits during the
    // Drain before the timer was set.
    EXPECT_EQ(backend.timeouts, (std::vector<int64_t>{120}));
}

}  // namespace

namespace {

class PacingTest : public GuiTest {};

TEST_F(PacingTest, BusyTimerPaintsAtTheDisplayRateAndIdlePaintsAtOnce) {
    gui::SetPaintPacing(16, true);
    HWND w = Top({0, 0, 240, 320});
    Drain();
    int ticks = 0;
    handlers[w] = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_TIMER) {
            ++ticks;
            // The clock moves by this step alone, so 100 ticks make 100 ms of virtual time.
            platform::AdvanceVirtualTime(1);  // each step of the work takes 1 ms
            InvalidateRect(h, nullptr, FALSE);
            if (ticks == 100) KillTimer(h, 1);
            return 0;
        }
        if (m == WM_LBUTTONDOWN) {
            EXPECT_LT(ticks, 100) << "input is not held back";
        }
        return std::nullopt;
    };
    SetTimer(w, 1, 0, nullptr);
    ClearLog();
    gui::QueueStylus(gui::Stylus::Down, {5, 5});
    // The limit lies well above the hundred ticks plus their few paints, so the run ends because
    // the queue is empty.
    Drain(1000);
    EXPECT_EQ(ticks, 100);
    // 100 ms of busy work: a paint round every 16 ms, and the last change
    // painted once the timer stopped.
    const int paints = Count(w, WM_PAINT);
    // 100 ms at one paint per 16 ms gives six rounds, and the last change adds one more, so about
    // seven; one either way is accepted.
    EXPECT_GE(paints, 6);
    EXPECT_LE(paints, 8);
    EXPECT_EQ(Count(w, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(Drain(), 0) << "nothing left unpainted";
}

}  // namespace
