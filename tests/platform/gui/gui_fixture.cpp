/*
 * Gives each GUI test a fresh window system and a window class that logs its messages. The class
 * procedure is static, so it finds the running test through a shared pointer, logs the message,
 * then asks the handler registered for that window. A handler that returns no value passes the
 * message on to default processing. SetUp must run before windows are created, since it resets the
 * system and registers the class.
 */
#include "gui_fixture.h"

#include <algorithm>

GuiTest* GuiTest::current = nullptr;

LRESULT GuiTest::RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    GuiTest* t = current;
    if (t) {
        // Logged before the handler runs, so handled messages are counted too.
        t->log.push_back(Recorded{hwnd, message, wParam, lParam});
        auto it = t->handlers.find(hwnd);
        if (it != t->handlers.end()) {
            // Copy: the handler may replace itself or destroy the window.
            Handler h = it->second;
            if (auto r = h(hwnd, message, wParam, lParam)) return *r;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void GuiTest::SetUp() {
    gui::ResetForTests();
    platform::UseVirtualTime(true, 1000);
    gdi::ResizeScreen(240, 320);
    current = this;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &GuiTest::RecordingProc;
    wc.lpszClassName = u"Test";
    ASSERT_NE(RegisterClassW(&wc), 0);
}

void GuiTest::TearDown() {
    // Runs while current is still set, so messages sent during the reset still reach the log and
    // handlers.
    gui::ResetForTests();
    gui::SetBackend(nullptr);
    current = nullptr;
    platform::UseVirtualTime(false);
}

HWND GuiTest::Top(RECT r, DWORD style, HWND owner) {
    return CreateWindowExW(0, u"Test", u"top", style, r.left, r.top, r.right - r.left, r.bottom - r.top, owner, nullptr,
                           nullptr, nullptr);
}

HWND GuiTest::Child(HWND parent, RECT r, int id, DWORD style) {
    // For a child window the menu argument carries its id.
    return CreateWindowExW(0, u"Test", u"", style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

int GuiTest::Drain(int limit) { return karvo_test::PumpUntilIdle(limit); }

int GuiTest::Count(HWND hwnd, UINT message) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(),
                                          [&](const Recorded& r) { return r.hwnd == hwnd && r.message == message; }));
}

std::vector<UINT> GuiTest::MessagesOf(HWND hwnd) const {
    std::vector<UINT> out;
    for (const Recorded& r : log) {
        if (r.hwnd == hwnd) out.push_back(r.message);
    }
    return out;
}

void PaintSolid(HWND hwnd, COLORREF color) {
    PAINTSTRUCT ps;
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd, &ps);
    RECT c;
    GetClientRect(hwnd, &c);
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &c, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
}
