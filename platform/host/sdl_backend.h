// The screen in an SDL2 window: the mouse is the stylus (the right button a
// tap-and-hold), the keyboard the direction pad, action key and application
// buttons, typed text goes to the focused window. Changed areas are shown at
// most 60 times a second, and the pump never waits for the display.
#pragma once

#include "gui/pump.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace host {

class ScriptRunner;

class SdlBackend : public gui::Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    // Opens the window; false with a reason when there is no display.
    bool Open(int scale, std::string& error);
    // A script to run in real time alongside the person's input (optional).
    void SetScript(ScriptRunner* runner) { runner_ = runner; }
    // The card F12 removes and inserts again.
    void SetToggleCard(std::u16string name, std::string dir);

    void Wait(int64_t timeoutMs) override;
    void Poll(bool zeroInterval) override;

private:
    using Clock = std::chrono::steady_clock;
    void HandleEvents(bool block, int timeoutMs);
    bool HandleEvent(const void* event);
    void PresentIfDue(bool force);
    void RecreateTexture();
    int DesktopScale(int width, int height) const;
    int64_t MsUntilPresent() const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    ScriptRunner* runner_ = nullptr;
    int scale_ = 1;
    bool fitScale_ = false;  // the scale follows the desktop (no --scale given)
    Clock::time_point lastPresent_{};
    Clock::time_point lastPoll_{};
    std::optional<Clock::time_point> holdRelease_;
    POINT holdPoint_{};
    bool stylusDown_ = false;
    bool damagePending_ = false;
    bool cursorShown_ = false;  // the last frame presented showed the wait cursor
    RECT damage_{};
    std::u16string cardName_;
    std::string cardDir_;
    bool cardIn_ = true;
};

}  // namespace host
