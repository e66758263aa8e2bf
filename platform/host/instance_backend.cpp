/*
 * Wraps another screen backend so that raise requests are handled on the pump's own thread, just
 * before a wait or poll is passed on.
 */
#include "host/instance_backend.h"

#include "gui/screen.h"

#include <platform/gui.h>

#include <chrono>
#include <utility>

namespace host {

InstanceBackend::InstanceBackend(gui::Backend& inner, DeviceInstance& instance, std::function<void()> onRaise)
    : inner_(inner), instance_(instance), onRaise_(std::move(onRaise)) {}

void InstanceBackend::TakeRequests() {
    // One callback for each request counted; without a callback the requests are still taken and
    // dropped.
    for (int n = instance_.TakeRaiseRequests(); n > 0; --n)
        if (onRaise_) onRaise_();
}

void InstanceBackend::Wait(int64_t timeoutMs) {
    TakeRequests();
    inner_.Wait(timeoutMs);
}

void InstanceBackend::Poll(bool zeroInterval) {
    // Busy loops poll often; a look at the socket every 50 ms is enough.
    const auto now = std::chrono::steady_clock::now();
    // After a look at 0 ms, a poll at 30 ms skips the socket and one at 50 ms looks again.
    if (now - lastLook_ >= std::chrono::milliseconds(50)) {
        lastLook_ = now;
        TakeRequests();
    }
    inner_.Poll(zeroInterval);
}

void RaiseProgramMainWindow() {
    if (HWND main = gui::ProgramMainWindow()) {
        ShowWindow(main, SW_SHOW);
        SetForegroundWindow(main);
    }
}

}  // namespace host
