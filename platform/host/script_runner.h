// Runs an input script on the device, one command whenever the pump lets
// it: when the pump is idle, and between ticks of busy timers.
#pragma once

#include "host/script.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

class ScriptRunner {
public:
    // With `virtualTime`, `wait` moves device time itself; otherwise it
    // waits for the real clock. `announceShots` prints each screenshot's path.
    ScriptRunner(std::vector<ScriptCommand> commands, bool virtualTime, bool announceShots = false);

    // One step. `busy`: only due timers keep the pump busy (a wait then
    // counts 1 ms per step); `timeoutMs`: time to the next timer (-1: none).
    void Step(bool busy, int64_t timeoutMs);
    // Real time until the runner wants its next step; -1 when it waits for
    // nothing in particular.
    int64_t MsUntilReady() const;
    // The process exit code the script asks for (2 after a failed command).
    std::optional<int> ExitOverride() const { return exitOverride_; }

private:
    bool Execute(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& reason);
    void BeginQuit();

    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    bool virtual_;
    bool announce_;
    std::optional<uint64_t> waitUntil_;
    std::optional<uint64_t> quitDeadline_;
    std::optional<int> exitOverride_;
};

}  // namespace host
