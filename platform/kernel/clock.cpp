// Device clocks: the tick count and the performance counter, real or virtual.
// Virtual time lets tests and the headless host run timers instantly and
// repeatably: it moves only when the host advances it (or the program sleeps).
#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

const SteadyClock::time_point g_start = SteadyClock::now();
std::atomic<bool> g_virtual{false};
std::atomic<uint64_t> g_virtualUs{0};

uint64_t NowMicroseconds() {
    if (g_virtual.load(std::memory_order_relaxed)) return g_virtualUs.load(std::memory_order_relaxed);
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - g_start).count());
}

}  // namespace

namespace platform {

void UseVirtualTime(bool on, uint64_t startMs) {
    g_virtualUs.store(startMs * 1000);
    g_virtual.store(on);
}

bool VirtualTimeOn() { return g_virtual.load(); }

void AdvanceVirtualTime(uint64_t ms) { g_virtualUs.fetch_add(ms * 1000); }

uint64_t DeviceTimeMs() { return NowMicroseconds() / 1000; }

}  // namespace platform

DWORD GetTickCount() { return static_cast<DWORD>(NowMicroseconds() / 1000); }

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    frequency->QuadPart = 1000000;
    return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    count->QuadPart = static_cast<LONGLONG>(NowMicroseconds());
    return TRUE;
}

void Sleep(DWORD milliseconds) {
    if (g_virtual.load()) {
        platform::AdvanceVirtualTime(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
