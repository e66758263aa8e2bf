// Fault injection: the n-th call of a named function fails with a chosen code.
#include "kernel/fault_injection.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One pending fault on a named function. `remaining` counts down on matching calls only, so an
// entry made with nth = 3 lets two calls pass and fires on the third.
struct Fault {
    std::string function;
    int remaining;  // calls until it falls due, this one included
    DWORD code;
    bool kill = false;
};

struct ShortWrite {
    int remaining;
    DWORD bytes;
};

// Guards both lists; g_pending is recomputed from them while it is held.
std::mutex g_mutex;
std::vector<Fault> g_faults;
std::vector<ShortWrite> g_shortWrites;
// Faults still pending, so that the calls of a run without any (all but
// tests) skip the lock.
std::atomic<int> g_pending{0};

// Call with g_mutex held, after every change to either list; a stale zero would make FaultDue and
// ShortWriteDue skip faults that are waiting.
void UpdatePending() { g_pending.store(static_cast<int>(g_faults.size() + g_shortWrites.size())); }

}  // namespace

namespace platform {

// Counting starts at the next call of `function`; an `nth` below 1 is ignored, as its countdown
// could never reach zero.
void InjectFault(std::string_view function, int nth, DWORD code) {
    if (nth < 1) return;
    std::lock_guard lock(g_mutex);
    g_faults.push_back({std::string(function), nth, code});
    UpdatePending();
}

void InjectKill(std::string_view function, int nth) {
    if (nth < 1) return;
    std::lock_guard lock(g_mutex);
    g_faults.push_back({std::string(function), nth, 0, true});
    UpdatePending();
}

void InjectShortWrite(int nth, DWORD bytes) {
    if (nth < 1) return;
    std::lock_guard lock(g_mutex);
    g_shortWrites.push_back({nth, bytes});
    UpdatePending();
}

void ClearFaults() {
    std::lock_guard lock(g_mutex);
    g_faults.clear();
    g_shortWrites.clear();
    UpdatePending();
}

}  // namespace platform

namespace kernel {

bool FaultDue(const char* function) {
    if (g_pending.load(std::memory_order_relaxed) == 0) return false;
    std::lock_guard lock(g_mutex);
    bool due = false;
    DWORD code = 0;
    // Every matching entry counts this call, even after one has fired. If two fall due together,
    // both are erased and the code of the one injected first is reported.
    for (auto it = g_faults.begin(); it != g_faults.end();) {
        if (it->function == function && --it->remaining == 0) {
            // SIGKILL cannot be caught, so the process ends here without destructors or buffered
            // output being flushed.
            if (it->kill) raise(SIGKILL);
            if (!due) code = it->code;
            due = true;
            it = g_faults.erase(it);
        } else {
            ++it;
        }
    }
    UpdatePending();
    if (due) SetLastError(code);
    return due;
}

// Works as FaultDue does but without a function name, and it leaves the last error alone: the
// caller gets the byte limit and reports the failure itself.
std::optional<DWORD> ShortWriteDue() {
    if (g_pending.load(std::memory_order_relaxed) == 0) return std::nullopt;
    std::lock_guard lock(g_mutex);
    std::optional<DWORD> limit;
    for (auto it = g_shortWrites.begin(); it != g_shortWrites.end();) {
        if (--it->remaining == 0) {
            if (!limit) limit = it->bytes;
            it = g_shortWrites.erase(it);
        } else {
            ++it;
        }
    }
    UpdatePending();
    return limit;
}

}  // namespace kernel
