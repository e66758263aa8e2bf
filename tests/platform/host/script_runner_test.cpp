// The script runner on a live window system in virtual time: waits move
// device time, busy zero-interval timers still let the script in, and the
// end of a script closes the program.
#include "host/script_runner.h"
#include "gdi/surface.h"
#include "gui/pump.h"
#include "gui/screen.h"
#include "host/headless_backend.h"

#include <platform/device_setup.h>
#include <platform/gui.h>
#include <platform/kernel.h>

#include <gtest/gtest.h>

namespace {

int g_ticks = 0;
int g_taps = 0;
DWORD g_tapTime = 0;

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
        case WM_TIMER: ++g_ticks; return 0;
        case WM_LBUTTONDOWN:
            ++g_taps;
            g_tapTime = GetTickCount();
            return 0;
        case WM_CLOSE: DestroyWindow(h); return 0;
        case WM_DESTROY: PostQuitMessage(7); return 0;
        default: return DefWindowProcW(h, m, w, l);
    }
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::ResetForTests();
        platform::UseVirtualTime(true, 0);
        gdi::ResizeScreen(240, 320);
        g_ticks = g_taps = 0;
        g_tapTime = 0;
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = u"RunnerTest";
        RegisterClassW(&wc);
        gui::MarkProgramStart();
        main = CreateWindowExW(0, u"RunnerTest", u"", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        gui::SetBackend(nullptr);
        gui::ResetForTests();
        platform::UseVirtualTime(false);
    }
    // Runs the program's loop with the script behind it; returns its exit code.
    int Run(const std::string& text) {
        std::vector<host::ScriptCommand> commands;
        host::ScriptError e;
        EXPECT_TRUE(host::ParseScript(text, commands, e)) << e.reason;
        host::ScriptRunner runner(std::move(commands), true);
        host::HeadlessBackend backend(runner);
        gui::SetBackend(&backend);
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0)) DispatchMessageW(&m);
        gui::SetBackend(nullptr);
        return static_cast<int>(m.wParam);
    }
    HWND main = nullptr;
};

TEST_F(ScriptRunnerTest, WaitFiresTimersAtTheirTimesAndTheEndClosesTheProgram) {
    SetTimer(main, 1, 200, nullptr);
    EXPECT_EQ(Run("wait 1000\ntap 5 5\n"), 7);
    EXPECT_EQ(g_ticks, 5);
    EXPECT_EQ(g_tapTime, 1000u);
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(ScriptRunnerTest, BusyZeroIntervalTimerLetsTheScriptIn) {
    // A timer that never stops: the script still taps, and its wait counts
    // one millisecond per tick.
    SetTimer(main, 1, 0, nullptr);
    EXPECT_EQ(Run("tap 5 5\nwait 50\ntap 5 5\nquit\n"), 7);
    EXPECT_EQ(g_taps, 2);
    EXPECT_EQ(g_tapTime, 50u);
    EXPECT_GE(g_ticks, 50);
    EXPECT_LE(g_ticks, 60);
}

}  // namespace
