// The primary instance's screen backend: the real backend, plus a look at
// the instance socket whenever the pump waits or polls, so that a raise
// request from a later instance brings the main window to the front.
#pragma once

#include "gui/pump.h"
#include "host/instance_lock.h"

#include <chrono>
#include <functional>

namespace host {

class InstanceBackend : public gui::Backend {
public:
    // `onRaise` runs on the user-interface thread for each raise request.
    InstanceBackend(gui::Backend& inner, DeviceInstance& instance, std::function<void()> onRaise);

    void Wait(int64_t timeoutMs) override;
    void Poll(bool zeroInterval) override;

private:
    void TakeRequests();

    gui::Backend& inner_;
    DeviceInstance& instance_;
    std::function<void()> onRaise_;
    std::chrono::steady_clock::time_point lastLook_{};
};

// Brings the program's main window to the front (what a raise request does).
void RaiseProgramMainWindow();

}  // namespace host
