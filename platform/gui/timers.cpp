/*
 * Keeps the list of timers and answers when the next one is due, with the public SetTimer and
 * KillTimer checking their arguments in front of it. A timer is identified by its window and id
 * together, so the same id may be in use in several windows. Firing and re-arming happen in
 * NextDue, which works on the same list.
 */
#include "gui/timers.h"

#include "gui/window.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <algorithm>

namespace gui {

TimerList& TimerList::Get() {
    static TimerList list;
    return list;
}

UINT_PTR TimerList::Set(HWND hwnd, UINT_PTR id, UINT interval, TIMERPROC proc) {
    const uint64_t now = platform::DeviceTimeMs();
    if (!hwnd) {
        // A timer without a window gets an id of its own.
        do {
            // The counter may wrap, so zero and ids still in use are skipped.
            id = ++nextProcId_;
        } while (id == 0 || Exists(nullptr, id));
    }
    // Setting an existing timer restarts its wait and replaces its procedure. `lastFired` is kept,
    // so it does not jump its turn among timers due at the same time.
    for (Timer& t : timers_) {
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = interval;
            t.due = now + interval;
            t.proc = proc;
            // Zero would read as failure, so a timer with id 0 reports 1; it is still stored, and
            // must be killed, under 0.
            return id ? id : 1;
        }
    }
    timers_.push_back(Timer{hwnd, id, interval, now + interval, proc, 0});
    return id ? id : 1;
}

bool TimerList::Kill(HWND hwnd, UINT_PTR id) {
    auto it =
        std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

void TimerList::KillAll(HWND hwnd) {
    std::erase_if(timers_, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

bool TimerList::Exists(HWND hwnd, UINT_PTR id) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

int64_t TimerList::MsUntilNext(uint64_t now) const {
    int64_t best = -1;
    for (const Timer& t : timers_) {
        // Compared before subtracting, because the unsigned difference would wrap for an overdue
        // timer. With timers due at 100 and 250, a `now` of 50 gives 50 and a `now` of 120 gives
        // 0.
        const int64_t d = t.due <= now ? 0 : static_cast<int64_t>(t.due - now);
        if (best < 0 || d < best) best = d;
    }
    return best;
}

}  // namespace gui

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd && !gui::FindWindowRecord(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // With neither a window nor a procedure there would be nobody to tell when it fires.
    if (!hwnd && !proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return gui::TimerList::Get().Set(hwnd, id, elapseMs, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    if (!gui::TimerList::Get().Kill(hwnd, id)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}
