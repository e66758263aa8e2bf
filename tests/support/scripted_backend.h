// A backend for in-process tests of modal loops: each time a loop would wait
// it runs the next scripted step; with none left it lets virtual time pass to
// the next timer, and fails the test if a loop is still waiting after 20 s.
// The Then... forms add a step that queues input (see support/input.h).
#pragma once

#include "gui/pump.h"
#include "support/input.h"

#include <platform/device_setup.h>
#include <platform/gui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace karvo_test {

class ScriptedBackend : public gui::Backend {
public:
    void Wait(int64_t timeoutMs) override {
        if (!steps.empty()) {
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
            return;
        }
        const int64_t step = timeoutMs < 0 ? 1000 : std::max<int64_t>(timeoutMs, 1);
        idleMs += step;
        if (idleMs > 20000) {
            ADD_FAILURE() << "a modal loop is still waiting after the script ended";
            OnStuck();
            PostQuitMessage(99);
            idleMs = 0;
            return;
        }
        platform::AdvanceVirtualTime(static_cast<uint64_t>(step));
    }
    void Poll(bool) override {}

    void Then(std::function<void()> step) { steps.push_back(std::move(step)); }
    void ThenTap(POINT p) {
        Then([p] { QueueTap(p); });
    }
    void ThenKey(UINT vk) {
        Then([vk] { QueueKey(vk); });
    }
    void ThenType(std::u16string_view text) {
        Then([t = std::u16string(text)] { QueueType(t); });
    }
    // Down now, up after `restMs` of device time: a tap-and-hold.
    void ThenHold(POINT p, int restMs = kHoldMs) {
        Then([p] { QueueDown(p); });
        ThenWait(static_cast<uint64_t>(restMs));
        Then([p] { QueueUp(p); });
    }
    void ThenWait(uint64_t ms) {
        Then([ms] { platform::AdvanceVirtualTime(ms); });
    }

    std::deque<std::function<void()>> steps;
    int64_t idleMs = 0;  // virtual time passed with no step left

protected:
    // Called once a loop is found stuck, before the quit message is posted.
    virtual void OnStuck() {}
};

}  // namespace karvo_test
