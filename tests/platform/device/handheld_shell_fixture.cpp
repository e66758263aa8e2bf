/*
 * Gives each shell test a fresh window system and records the messages its windows receive. SetUp
 * resets the shell, starts virtual time and registers the class that Top creates windows of; their
 * messages pass through Proc, which logs them, offers them to the window's handler and otherwise
 * uses the default procedure. Proc is static and finds the running test through current, so one
 * fixture is live at a time.
 */
#include "handheld_shell_fixture.h"

#include "device/launcher.h"
#include "device/shell_layout.h"

#include <map>

ShellTest* ShellTest::current = nullptr;

LRESULT ShellTest::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ShellTest* t = current) {
        t->log.push_back(Seen{hwnd, message, wParam, lParam});
        auto it = t->handlers.find(hwnd);
        if (it != t->handlers.end() && it->second) {
            // Called through a copy, so a handler that changes the map, for instance by making
            // another window with Top, does not destroy itself while running.
            Handler h = it->second;
            if (auto r = h(hwnd, message, wParam, lParam)) return *r;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void ShellTest::SetUp() {
    gui::ResetForTests();
    platform::UseVirtualTime(true, 1000);
    gdi::ResizeScreen(240, 320);
    device::ResetShellForTests();
    InitCommonControls();  // the templates under test name the common controls
    device::SetLaunchRecording(true);
    device::TakeLaunchRequests();
    current = this;
    // The backend is a member of this object, so TearDown has to detach it before the object goes
    // away.
    gui::SetBackend(&backend_);
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ShellTest::Proc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = u"ShellTestTop";
    ASSERT_NE(RegisterClassW(&wc), 0);
}

void ShellTest::TearDown() {
    // A step left over means that a modal loop ended earlier than the script expected.
    EXPECT_TRUE(backend_.steps.empty()) << "script steps left over: " << backend_.steps.size();
    gui::ResetForTests();
    gui::SetBackend(nullptr);
    device::ResetShellForTests();
    current = nullptr;
    platform::UseVirtualTime(false);
}

void ShellTest::ThenTap(int x, int y) { backend_.ThenTap(POINT{x, y}); }
void ShellTest::ThenKey(UINT vk) { backend_.ThenKey(vk); }
void ShellTest::ThenWait(uint64_t ms) { backend_.ThenWait(ms); }
int ShellTest::Drain() { return karvo_test::PumpUntilIdle(1000); }
void ShellTest::Tap(int x, int y) { karvo_test::Tap(POINT{x, y}); }
void ShellTest::Key(UINT vk) { karvo_test::Key(vk); }

HWND ShellTest::Top(RECT r, Handler handler) {
    HWND h = CreateWindowExW(0, u"ShellTestTop", u"Main", WS_VISIBLE, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             nullptr, nullptr, nullptr, nullptr);
    // The handle is known only after creation, so messages sent during CreateWindowExW are logged
    // but do not reach the handler.
    if (handler) handlers[h] = std::move(handler);
    return h;
}

// Keeps the order of the log; a null window matches every window.
std::vector<Seen> ShellTest::Of(UINT message, HWND hwnd) const {
    std::vector<Seen> out;
    for (const Seen& s : log) {
        if (s.message == message && (!hwnd || s.hwnd == hwnd)) out.push_back(s);
    }
    return out;
}

RECT ShellTest::ScreenRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

HWND ShellTest::FindShown(LPCWSTR className) {
    HWND h = FindWindowW(className, nullptr);
    return h && IsWindowVisible(h) ? h : nullptr;
}
