// Timers of windows and timer procedures, in device time. A timer falls due
// `interval` ms after it was set or last fired; one of interval 0 is always
// due, so it fires whenever nothing else is pending. Among due timers the
// one due longest fires first, ties going to the one that fired least
// recently, so several zero-interval timers take turns.
#pragma once

#include <platform/gui.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace gui {

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    uint64_t due = 0;  // device ms
    TIMERPROC proc = nullptr;
    uint64_t lastFired = 0;  // turn counter
};

class TimerList {
public:
    static TimerList& Get();

    UINT_PTR Set(HWND hwnd, UINT_PTR id, UINT interval, TIMERPROC proc);
    bool Kill(HWND hwnd, UINT_PTR id);
    void KillAll(HWND hwnd);
    bool Exists(HWND hwnd, UINT_PTR id) const;
    // The timer to fire now (matching `filter` when given: that window or
    // one of `accept`'s choosing), re-armed when `take` is set.
    template <typename Accept>
    std::optional<Timer> NextDue(uint64_t now, bool take, Accept accept);
    // Milliseconds until the next timer falls due: 0 when one is due, -1
    // when there is no timer.
    int64_t MsUntilNext(uint64_t now) const;
    bool Empty() const { return timers_.empty(); }
    void Clear() { timers_.clear(); }

private:
    std::vector<Timer> timers_;
    uint64_t turn_ = 0;
    UINT_PTR nextProcId_ = 0x7FF0;
};

template <typename Accept>
std::optional<Timer> TimerList::NextDue(uint64_t now, bool take, Accept accept) {
    Timer* best = nullptr;
    for (Timer& t : timers_) {
        if (t.due > now || !accept(t)) continue;
        if (!best || t.due < best->due || (t.due == best->due && t.lastFired < best->lastFired)) best = &t;
    }
    if (!best) return std::nullopt;
    if (take) {
        best->due = now + best->interval;
        best->lastFired = ++turn_;
    }
    return *best;
}

}  // namespace gui
