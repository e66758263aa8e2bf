// The message pump's link to the host: the backend that waits for input and
// shows the screen, and the calls through which the host feeds input in.
// Internal to the device layer.
#pragma once

#include <platform/gui.h>

#include <cstdint>

namespace gui {

class Backend {
public:
    virtual ~Backend() = default;
    // Nothing is pending: wait at most `timeoutMs` (-1: until something
    // happens) for input, queueing what arrives. May return early.
    virtual void Wait(int64_t timeoutMs) = 0;
    // Only timers are due: deliver input that has arrived and present the
    // screen if it is time to, without blocking. Called often: keep it cheap.
    // `zeroInterval`: the timer about to fire is a zero-interval one (a busy
    // loop of work), not one whose time has come.
    virtual void Poll(bool zeroInterval) = 0;
};

// The backend the pump asks when it is idle; null for none (tests).
void SetBackend(Backend* backend);
Backend* CurrentBackend();

enum class Stylus { Down, Move, Up };
// Input in screen pixels and key codes, delivered in order after the
// posted messages.
void QueueStylus(Stylus action, POINT screen);
void QueueKey(UINT virtualKey, bool down);
void QueueChar(WCHAR ch);
bool InputPending();

// While a zero-interval timer keeps the pump busy, painting is paced: a
// round of WM_PAINT messages starts at most every `intervalMs` of device
// time, so that a long operation's progress shows at the display's rate
// instead of costing a repaint per step. Input is never held back. Pacing
// applies in real time, and in virtual time only when asked (tests); 0
// turns it off.
void SetPaintPacing(int intervalMs, bool inVirtualTime);

// True when a retrieval would find nothing but timers that are not yet due.
bool PumpIdle();
// Anything at all to do now, including due timers.
bool WorkPending();

// The cursor shown is the wait cursor.
bool WaitCursorShown();

// Resets the whole window system: windows, classes, queues, timers, hot keys,
// focus (tests start from a clean device).
void ResetForTests();

}  // namespace gui
