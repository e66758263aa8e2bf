// The one user-interface thread's queue: posted messages, the quit request
// and raw input, retrieved by priority together with painting and timers.
#pragma once

#include "gui/pump.h"

#include <deque>

namespace gui {

struct InputEvent {
    enum Kind { StylusDown, StylusMove, StylusUp, KeyDown, KeyUp, Char } kind;
    POINT pt{};     // screen pixels (stylus)
    UINT code = 0;  // virtual key or character
    DWORD time = 0;
};

struct MessageQueue {
    std::deque<MSG> posted;
    std::deque<InputEvent> input;
    bool quit = false;
    int quitCode = 0;
    Backend* backend = nullptr;
    bool keyDown[256] = {};
    POINT lastPos{};
    DWORD lastTime = 0;
    // Paint pacing while busy (see SetPaintPacing).
    int paceMs = 16;
    bool paceVirtual = false;
    bool paintRoundOpen = false;
    uint64_t paintRoundStart = 0;

    static MessageQueue& Get();
};

}  // namespace gui
