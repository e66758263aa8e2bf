// The screen backend with the host's cards followed: the mount table is
// looked at whenever the pump waits, and every 100 ms while it is busy.
#pragma once

#include "gui/pump.h"
#include "host/host_cards.h"

#include <chrono>

namespace host {

class MountWatchBackend : public gui::Backend {
public:
    MountWatchBackend(gui::Backend& inner, HostCards_c& cards) : inner_(inner), cards_(cards) {}

    void Wait(int64_t timeoutMs) override {
        cards_.Check();
        inner_.Wait(timeoutMs);
    }
    void Poll(bool zeroInterval) override {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastLook_ >= std::chrono::milliseconds(100)) {
            lastLook_ = now;
            cards_.Check();
        }
        inner_.Poll(zeroInterval);
    }

private:
    gui::Backend& inner_;
    HostCards_c& cards_;
    std::chrono::steady_clock::time_point lastLook_{};
};

}  // namespace host
