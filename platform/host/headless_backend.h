// The screen without a display: device time is virtual and input comes
// from the script.
#pragma once

#include "gui/pump.h"
#include "host/script_runner.h"

namespace host {

class HeadlessBackend : public gui::Backend {
public:
    explicit HeadlessBackend(ScriptRunner& runner) : runner_(runner) {}
    void Wait(int64_t timeoutMs) override { runner_.Step(false, timeoutMs); }
    // Script steps come between the ticks of busy (zero-interval) timers; a
    // timer whose time has come fires first.
    void Poll(bool zeroInterval) override {
        if (zeroInterval) runner_.Step(true, 0);
    }

private:
    ScriptRunner& runner_;
};

}  // namespace host
