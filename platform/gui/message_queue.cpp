// Message retrieval in the handheld's order: posted messages, the quit
// request, input, WM_PAINT for invalid windows, then WM_TIMER. Sent messages
// are calls on this same thread and so always come before all of these.
#include "gui/message_queue.h"

#include "gui/focus.h"
#include "gui/hot_keys.h"
#include "gui/paint.h"
#include "gui/timers.h"
#include "gui/window_tree.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace gui {

// Turns raw input, posted messages, invalid windows and due timers into MSG structures and
// delivers them to window procedures, all through one shared queue object. Posting and queueing
// calls append to it; Retrieve picks the next message for GetMessageW, PeekMessageW and
// WaitMessage, and DispatchMessageW passes it on through SendMessageW. Input stays raw until
// Retrieve reaches it, so focus, capture and hot keys count as they stand then. Key and stylus
// state changes as events leave the queue, not as they arrive. Nothing here takes a lock, so the
// calls belong on one thread.
MessageQueue& MessageQueue::Get() {
    static MessageQueue queue;
    return queue;
}

void SetBackend(Backend* backend) { MessageQueue::Get().backend = backend; }
Backend* CurrentBackend() { return MessageQueue::Get().backend; }

namespace {

DWORD Now() { return GetTickCount(); }

void PushInput(InputEvent e) {
    auto& in = MessageQueue::Get().input;
    // Consecutive moves collapse into the latest, as the handheld's do.
    if (e.kind == InputEvent::StylusMove && !in.empty() && in.back().kind == InputEvent::StylusMove) {
        // Only neighbours merge: move, move, up becomes move, up, while move, down, move keeps all
        // three.
        in.back() = e;
        return;
    }
    in.push_back(e);
}

// A range of 0 to 0 means no filter; otherwise both ends are included.
bool InRange(UINT message, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (message >= lo && message <= hi); }

// A null filter takes every message, -1 takes those without a window, and a handle takes its own
// messages and those of its descendants. If either record is gone, only an equal handle matches.
bool MatchesWindow(HWND msgWindow, HWND filter) {
    if (!filter) return true;
    if (filter == reinterpret_cast<HWND>(-1)) return msgWindow == nullptr;
    if (msgWindow == filter) return true;
    const Window* f = FindWindowRecord(filter);
    const Window* w = FindWindowRecord(msgWindow);
    return f && w && IsDescendant(*f, *w);
}

// Reflects events already consumed, so the key event being translated is not yet counted.
UINT HeldModifiers() {
    const auto& k = MessageQueue::Get().keyDown;
    UINT m = 0;
    if (k[VK_SHIFT] || k[VK_LSHIFT] || k[VK_RSHIFT]) m |= MOD_SHIFT;
    if (k[VK_CONTROL] || k[VK_LCONTROL] || k[VK_RCONTROL]) m |= MOD_CONTROL;
    if (k[VK_MENU] || k[VK_LMENU] || k[VK_RMENU]) m |= MOD_ALT;
    return m;
}

// The message an input event becomes now, with focus and capture as they
// are at this moment. False when the event goes nowhere (a disabled or
// missing target) and is to be dropped.
bool InputToMessage(const InputEvent& e, MSG& msg) {
    MessageQueue& q = MessageQueue::Get();
    msg = MSG{};
    msg.time = e.time;
    // Relies on the three stylus kinds coming first in InputEvent::Kind. Keys and characters have
    // no point of their own and report the last stylus position.
    msg.pt = e.kind <= InputEvent::StylusUp ? e.pt : q.lastPos;
    switch (e.kind) {
        case InputEvent::StylusDown:
        case InputEvent::StylusMove:
        case InputEvent::StylusUp: {
            HWND target = FocusState::Get().capture;
            // A capture whose window no longer exists gives way to the window under the point.
            if (!target || !FindWindowRecord(target)) target = WindowAt(e.pt);
            Window* w = FindWindowRecord(target);
            if (!w) return false;
            if (!FocusState::Get().capture && !EnabledWithAncestors(*w)) return false;
            const RECT c = ClientScreenRect(*w);
            msg.hwnd = target;
            msg.message = e.kind == InputEvent::StylusDown ? WM_LBUTTONDOWN
                          : e.kind == InputEvent::StylusUp ? WM_LBUTTONUP
                                                           : WM_MOUSEMOVE;
            // A down counts as pressed by its kind, because keyDown is set later, in ConsumeInput.
            const bool pressed =
                e.kind == InputEvent::StylusDown || (e.kind == InputEvent::StylusMove && q.keyDown[VK_LBUTTON]);
            msg.wParam = pressed ? MK_LBUTTON : 0;
            // Client coordinates go negative when a captured stylus leaves the window: x 90 with
            // the client edge at 100 gives -10, stored as 0xFFF6 in the low word.
            msg.lParam = MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(e.pt.x - c.left)),
                                    static_cast<WORD>(static_cast<SHORT>(e.pt.y - c.top)));
            return true;
        }
        case InputEvent::KeyDown:
        case InputEvent::KeyUp: {
            const bool up = e.kind == InputEvent::KeyUp;
            // Hot keys are tried before the focus, so they reach their window whichever one has
            // it.
            if (auto hot = HotKeyTable::Get().Match(e.code, HeldModifiers(), up)) {
                msg.hwnd = hot->hwnd;
                msg.message = WM_HOTKEY;
                msg.wParam = static_cast<WPARAM>(hot->id);
                msg.lParam = MAKELPARAM(hot->modifiers | (up ? MOD_KEYUP : 0), e.code);
                return true;
            }
            // A release that is no hot key itself, but whose press would be one, is dropped; the
            // focused window would otherwise get a WM_KEYUP without its WM_KEYDOWN.
            if (HotKeyTable::Get().Match(e.code, HeldModifiers(), false)) return false;  // silent release
            HWND target = FocusState::Get().focus;
            if (!target || !FindWindowRecord(target)) target = FocusState::Get().active;
            Window* w = FindWindowRecord(target);
            if (!w || !EnabledWithAncestors(*w)) return false;
            msg.hwnd = target;
            msg.message = up ? WM_KEYUP : WM_KEYDOWN;
            msg.wParam = e.code;
            // Read before ConsumeInput records this press, so it is the earlier state. lParam
            // becomes 0x00000001 for a first press, 0x40000001 for a repeat and 0xC0000001 for a
            // release.
            const bool wasDown = e.code < 256 && q.keyDown[e.code];
            msg.lParam = static_cast<LPARAM>(1u | (wasDown || up ? (1u << 30) : 0u) | (up ? (1u << 31) : 0u));
            return true;
        }
        case InputEvent::Char: {
            HWND target = FocusState::Get().focus;
            if (!target || !FindWindowRecord(target)) target = FocusState::Get().active;
            Window* w = FindWindowRecord(target);
            if (!w || !EnabledWithAncestors(*w)) return false;
            msg.hwnd = target;
            msg.message = WM_CHAR;
            msg.wParam = e.code;
            msg.lParam = 1;
            return true;
        }
    }
    return false;
}

// Bookkeeping when an input message is taken off the queue.
void ConsumeInput(const InputEvent& e, const MSG& msg) {
    MessageQueue& q = MessageQueue::Get();
    // Dropped events come through here too, with an empty message, so key and stylus state stay
    // right even when no window hears of the input.
    q.lastTime = e.time;
    switch (e.kind) {
        case InputEvent::StylusDown:
            q.keyDown[VK_LBUTTON] = true;
            q.lastPos = e.pt;
            // A tap on a window of another top-level window activates it.
            if (Window* w = FindWindowRecord(msg.hwnd)) {
                Window* top = TopLevelOf(*w);
                // The message is already built, so activation affects later events but not the
                // target of this tap.
                if (FocusState::Get().active != top->handle && !(top->exStyle & WS_EX_NOACTIVATE))
                    Activate(top->handle, WA_CLICKACTIVE);
            }
            break;
        case InputEvent::StylusMove: q.lastPos = e.pt; break;
        case InputEvent::StylusUp:
            q.keyDown[VK_LBUTTON] = false;
            q.lastPos = e.pt;
            break;
        case InputEvent::KeyDown:
            if (e.code < 256) q.keyDown[e.code] = true;
            break;
        case InputEvent::KeyUp:
            if (e.code < 256) q.keyDown[e.code] = false;
            break;
        case InputEvent::Char: break;
    }
}

// Painting waits for the next round while a busy timer runs and the last
// round began less than the pacing interval ago.
bool PaintHeldBack() {
    const MessageQueue& q = MessageQueue::Get();
    // No pacing with an interval of zero or less, nor on the virtual clock unless SetPaintPacing
    // asked for it.
    if (q.paceMs <= 0 || (platform::VirtualTimeOn() && !q.paceVirtual)) return false;
    const uint64_t now = platform::DeviceTimeMs();
    // With 16 ms and a round begun at 1000, painting can be held back at 1010 but not from 1016
    // on.
    if (now - q.paintRoundStart >= static_cast<uint64_t>(q.paceMs)) return false;
    auto due = TimerList::Get().NextDue(now, false, [](const Timer&) { return true; });
    return due && due->interval == 0;
}

// Returns the first match in priority order, or false when nothing is ready. The loop goes round
// at most twice, the second time after polling the backend. A peek leaves messages in place,
// except that input with no target is discarded either way.
bool Retrieve(MSG& msg, HWND hwnd, UINT lo, UINT hi, bool remove) {
    MessageQueue& q = MessageQueue::Get();
    for (bool polled = false;;) {
        for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
            if (InRange(it->message, lo, hi) && MatchesWindow(it->hwnd, hwnd)) {
                msg = *it;
                if (remove) q.posted.erase(it);
                return true;
            }
        }
        // Quit is a flag, not a queue entry. It comes out once no matching posted message is left,
        // and it ignores both filters, so a filtered loop still ends.
        if (q.quit) {
            msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, Now(), q.lastPos};
            if (remove) q.quit = false;
            return true;
        }
        while (!q.input.empty()) {
            // A copy, because pop_front destroys the queued event before ConsumeInput reads it.
            const InputEvent e = q.input.front();
            MSG m;
            if (!InputToMessage(e, m)) {
                q.input.pop_front();
                ConsumeInput(e, MSG{});
                continue;
            }
            // Only the front event is tried. One that fails the filter stays and holds back those
            // behind it, which keeps input in order.
            if (!InRange(m.message, lo, hi) || !MatchesWindow(m.hwnd, hwnd)) break;
            msg = m;
            if (remove) {
                q.input.pop_front();
                ConsumeInput(e, m);
            }
            return true;
        }
        if (InRange(WM_PAINT, lo, hi)) {
            const HWND p = NextWindowToPaint(hwnd == reinterpret_cast<HWND>(-1) ? nullptr : hwnd);
            if (!p) {
                q.paintRoundOpen = false;
            } else if (q.paintRoundOpen || !PaintHeldBack()) {
                // An open round skips the pacing test, so several invalid windows are painted in
                // one go. The message is not used up by remove: it keeps coming until BeginPaint
                // or ValidateRect empties the region.
                if (!q.paintRoundOpen) {
                    q.paintRoundOpen = true;
                    q.paintRoundStart = platform::DeviceTimeMs();
                }
                msg = MSG{p, WM_PAINT, 0, 0, Now(), q.lastPos};
                return true;
            }
        }
        if (!InRange(WM_TIMER, lo, hi) || TimerList::Get().Empty()) return false;
        const uint64_t now = platform::DeviceTimeMs();
        if (TimerList::Get().MsUntilNext(now) != 0) return false;
        // Only timers are left: give the host its chance to deliver input
        // and show the screen first, so that busy timers starve neither.
        if (!polled && q.backend) {
            polled = true;
            // Polling may queue input, post, quit or invalidate; the loop then starts over to
            // serve that before the timer. The polled flag limits this to once per call, since a
            // paint that is held back would otherwise keep it looping.
            const size_t before = q.input.size() + q.posted.size();
            auto due =
                TimerList::Get().NextDue(now, false, [&](const Timer& t) { return MatchesWindow(t.hwnd, hwnd); });
            q.backend->Poll(due && due->interval == 0);
            if (q.input.size() + q.posted.size() != before || q.quit || NextWindowToPaint(nullptr)) continue;
        }
        // Time is read and the timer looked up afresh, as polling may have taken time or changed
        // the list.
        auto t = TimerList::Get().NextDue(platform::DeviceTimeMs(), remove,
                                          [&](const Timer& timer) { return MatchesWindow(timer.hwnd, hwnd); });
        if (!t) return false;
        msg = MSG{t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc), Now(), q.lastPos};
        return true;
    }
}

}  // namespace

void QueueStylus(Stylus action, POINT screen) {
    const InputEvent::Kind k = action == Stylus::Down ? InputEvent::StylusDown
                               : action == Stylus::Up ? InputEvent::StylusUp
                                                      : InputEvent::StylusMove;
    // Stamped when queued, so GetMessageTime tells when the input came in rather than when it was
    // handled.
    PushInput(InputEvent{k, screen, 0, Now()});
}

void QueueKey(UINT vk, bool down) {
    PushInput(InputEvent{down ? InputEvent::KeyDown : InputEvent::KeyUp, POINT{}, vk, Now()});
}

void QueueChar(WCHAR ch) { PushInput(InputEvent{InputEvent::Char, POINT{}, ch, Now()}); }

bool InputPending() { return !MessageQueue::Get().input.empty(); }

void SetPaintPacing(int intervalMs, bool inVirtualTime) {
    MessageQueue& q = MessageQueue::Get();
    q.paceMs = intervalMs;
    q.paceVirtual = inVirtualTime;
    // Ends any round in progress, so the new settings apply from the next paint.
    q.paintRoundOpen = false;
    q.paintRoundStart = 0;
}

// True when nothing could be retrieved right now. MsUntilNext is 0 for a due timer and negative
// without timers, so a later timer and no timer both count as idle.
bool PumpIdle() {
    const MessageQueue& q = MessageQueue::Get();
    if (!q.posted.empty() || q.quit || !q.input.empty() || NextWindowToPaint(nullptr)) return false;
    return TimerList::Get().MsUntilNext(platform::DeviceTimeMs()) != 0;
}

bool WorkPending() { return !PumpIdle(); }

}  // namespace gui

using gui::FindWindowRecord;
using gui::MessageQueue;

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        // The handles are copied and each is looked up again before its turn, because a window
        // procedure may destroy other windows during the broadcast.
        const std::vector<HWND> tops = gui::WindowTable::Get().TopLevel();
        for (HWND h : tops) {
            if (FindWindowRecord(h)) SendMessageW(h, message, wParam, lParam);
        }
        return 0;
    }
    gui::Window* w = FindWindowRecord(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // The record is not touched after the call, since the procedure may destroy its own window.
    const WNDPROC proc = w->proc;
    return proc(hwnd, message, wParam, lParam);
}

// Appends in order and returns without running any window procedure. A null window is accepted and
// makes a message for the loop itself; a broadcast adds one entry per top-level window.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageQueue& q = MessageQueue::Get();
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : gui::WindowTable::Get().TopLevel())
            q.posted.push_back(MSG{h, message, wParam, lParam, GetTickCount(), q.lastPos});
        return TRUE;
    }
    if (hwnd && !FindWindowRecord(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    q.posted.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), q.lastPos});
    return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)threadId;
    return PostMessageW(nullptr, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    MessageQueue& q = MessageQueue::Get();
    // The loop sees this only after matching posted messages. A second call before then replaces
    // the exit code.
    q.quit = true;
    q.quitCode = exitCode;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    if (!msg) return FALSE;
    return gui::Retrieve(*msg, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

namespace {

// Blocks until something can be retrieved: the backend waits for input up
// to the next timer; without one, time passes (virtual or real) to the
// next timer. False when nothing can ever arrive.
bool WaitForWork() {
    MessageQueue& q = MessageQueue::Get();
    const int64_t untilTimer = gui::TimerList::Get().MsUntilNext(platform::DeviceTimeMs());
    if (q.backend) {
        // Reported as work whatever ended the wait; the callers simply try Retrieve again and wait
        // once more if it finds nothing.
        q.backend->Wait(untilTimer);
        return true;
    }
    if (untilTimer < 0) return false;
    if (platform::VirtualTimeOn()) {
        // Jumps the clock straight to the next timer instead of sleeping.
        platform::AdvanceVirtualTime(static_cast<uint64_t>(untilTimer));
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(untilTimer));
    }
    return true;
}

}  // namespace

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) return -1;
    while (!gui::Retrieve(*msg, hwnd, filterMin, filterMax, true)) {
        if (!WaitForWork()) {
            // No backend, no timer and nothing queued: nothing can ever come.
            std::fprintf(stderr, "karvo: GetMessageW has nothing to wait for; ending the loop\n");
            *msg = MSG{nullptr, WM_QUIT, 0, 0, GetTickCount(), {}};
            return FALSE;
        }
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
    MSG m;
    // Peeks without removing, so what ended the wait is still there for the next GetMessageW.
    while (!gui::Retrieve(m, nullptr, 0, 0, false)) {
        if (!WaitForWork()) return FALSE;
    }
    return TRUE;
}

// The character is posted, so it comes out ahead of any raw input still waiting, such as the
// release of the same key.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    const UINT vk = static_cast<UINT>(msg->wParam);
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    WCHAR ch = 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Letter key codes equal the capitals: 'A' is 65, and without Shift 65 - 65 + 97 gives
        // 'a'.
        ch = static_cast<WCHAR>(shift ? vk : vk - 'A' + 'a');
    } else if (vk >= '0' && vk <= '9') {
        ch = static_cast<WCHAR>(vk);
    } else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE) {
        // These key codes equal their characters, for example VK_RETURN is 13, the carriage
        // return.
        ch = static_cast<WCHAR>(vk);
    }
    if (!ch) return FALSE;
    PostMessageW(msg->hwnd, WM_CHAR, ch, msg->lParam);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    // A timer with a procedure bypasses the window procedure, so it needs no window; one without
    // goes on as an ordinary WM_TIMER.
    if (msg->message == WM_TIMER && msg->lParam) {
        // The timer may have been killed since the message was made.
        if (!gui::TimerList::Get().Exists(msg->hwnd, msg->wParam)) return 0;
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd) return 0;
    // The window may have been destroyed between retrieval and dispatch; its message is then
    // dropped without setting an error.
    if (!FindWindowRecord(msg->hwnd)) return 0;
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos() {
    const POINT p = MessageQueue::Get().lastPos;
    // x goes in the low word and y in the high one: (5, 3) gives 0x00030005.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

LONG GetMessageTime() { return static_cast<LONG>(MessageQueue::Get().lastTime); }

SHORT GetKeyState(int virtualKey) {
    // Keeps the index inside the 256-entry table.
    if (virtualKey < 0 || virtualKey >= 256) return 0;
    const auto& k = MessageQueue::Get().keyDown;
    bool down = k[virtualKey];
    // The generic key counts as down when either side's key is, even if only the sided code was
    // queued.
    if (virtualKey == VK_SHIFT) down = down || k[VK_LSHIFT] || k[VK_RSHIFT];
    if (virtualKey == VK_CONTROL) down = down || k[VK_LCONTROL] || k[VK_RCONTROL];
    if (virtualKey == VK_MENU) down = down || k[VK_LMENU] || k[VK_RMENU];
    return down ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }
