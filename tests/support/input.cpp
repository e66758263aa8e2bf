// Input helpers for in-process tests.
#include "support/input.h"

#include "gui/pump.h"

#include <platform/device_setup.h>

#include <algorithm>

namespace karvo_test {

void QueueDown(POINT p) { gui::QueueStylus(gui::Stylus::Down, p); }
void QueueMove(POINT p) { gui::QueueStylus(gui::Stylus::Move, p); }
void QueueUp(POINT p) { gui::QueueStylus(gui::Stylus::Up, p); }

void QueueTap(POINT p) {
    QueueDown(p);
    QueueUp(p);
}

void QueueKey(UINT vk) {
    gui::QueueKey(vk, true);
    gui::QueueKey(vk, false);
}

void QueueKeys(std::initializer_list<UINT> keys) {
    for (UINT vk : keys) QueueKey(vk);
}

void QueueType(std::u16string_view text) {
    for (char16_t c : text) gui::QueueChar(c);
}

// The limit bounds messages dispatched, not messages removed, so a handler that keeps posting to
// itself cannot hold the loop for ever. What exceeds the limit stays queued for the next pump.
int PumpUntilIdle(int limit, bool* quitSeen) {
    int n = 0;
    MSG m;
    while (n < limit && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            if (quitSeen) *quitSeen = true;
            // Skipping the rest of the body leaves the quit message undispatched and uncounted,
            // and messages queued behind it are still delivered.
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
        ++n;
    }
    return n;
}

void Down(POINT p) {
    QueueDown(p);
    PumpUntilIdle();
}

void Move(POINT p) {
    QueueMove(p);
    PumpUntilIdle();
}

void Up(POINT p) {
    QueueUp(p);
    PumpUntilIdle();
}

void Tap(POINT p) {
    QueueTap(p);
    PumpUntilIdle();
}

void Key(UINT vk) {
    QueueKey(vk);
    PumpUntilIdle();
}

void Keys(std::initializer_list<UINT> keys) {
    QueueKeys(keys);
    PumpUntilIdle();
}

void Type(std::u16string_view text) {
    QueueType(text);
    PumpUntilIdle();
}

void Hold(POINT p, int restMs) {
    // Down pumps before returning, so the press has been handled before the rest time starts to
    // run.
    Down(p);
    Wait(restMs);
    Up(p);
}

void Wait(int ms) {
    // A negative time counts as zero: the queue is still pumped, but the clock is not advanced.
    const uint64_t end = platform::DeviceTimeMs() + static_cast<uint64_t>(std::max(ms, 0));
    for (;;) {
        PumpUntilIdle();
        const uint64_t now = platform::DeviceTimeMs();
        if (now >= end) break;
        // The last step is cut to what remains, so a wait of 25 ms advances 10, 10 and 5 when
        // nothing else moves the clock.
        platform::AdvanceVirtualTime(std::min<uint64_t>(10, end - now));
    }
    PumpUntilIdle();
}

POINT CentreOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void TapCentre(HWND hwnd) { Tap(CentreOf(hwnd)); }

}  // namespace karvo_test
