// Stylus, keys and typing for in-process tests, in two forms:
//   Queue...  puts the input in the host's queue and delivers nothing: for a
//             script step that runs while a modal loop waits (the loop
//             delivers it), or to queue several events before one pump;
//   Tap, Key, Type, Hold...  queue the same input, then pump until idle.
// Points are screen pixels.
#pragma once

#include <platform/api.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace karvo_test {

// How long a tap-and-hold rests: longer than the half second the shell's
// recogniser waits for (the host's script uses the same).
inline constexpr int kHoldMs = 600;

void QueueDown(POINT p);
void QueueMove(POINT p);
void QueueUp(POINT p);
void QueueTap(POINT p);  // down and up, both queued before either is handled
void QueueKey(UINT vk);  // key down and up
void QueueKeys(std::initializer_list<UINT> keys);
void QueueType(std::u16string_view text);  // characters to the focused control

// Dispatches everything retrievable now (sent and posted messages, input,
// painting; keys translated to characters) without waiting for timers, at
// most `limit` messages. A WM_QUIT is taken out of the queue and noted in
// `*quitSeen` when given, never lost unseen. Answers the number of messages
// dispatched.
int PumpUntilIdle(int limit = 10000, bool* quitSeen = nullptr);

void Down(POINT p);
void Move(POINT p);
void Up(POINT p);
void Tap(POINT p);
void Key(UINT vk);
void Keys(std::initializer_list<UINT> keys);
void Type(std::u16string_view text);
// Down, `restMs` of device time passing (pumping), up.
void Hold(POINT p, int restMs = kHoldMs);
// Lets `ms` of virtual device time pass in steps of 10 ms, pumping after each.
void Wait(int ms);

// The centre of a window in screen pixels, and a tap on it.
POINT CentreOf(HWND hwnd);
void TapCentre(HWND hwnd);

}  // namespace karvo_test
