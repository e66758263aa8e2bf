/*
 * Plays a parsed script against the running program. The backend calls Step, which carries out
 * commands until one needs the pump to react, then returns and picks up at next_ on a later call.
 * A wait or a pending quit is held as a point in device time; in virtual mode Step moves the clock
 * towards it, otherwise it returns until the real clock gets there. A failed command, `quit` and
 * the end of the list all close the program through BeginQuit.
 */
#include "host/script_runner.h"

#include "device/wait_cursor.h"

#include "gdi/surface.h"
#include "gui/pump.h"
#include "host/device_control.h"
#include "host/screenshot.h"
#include "host/state_dump_json.h"

#include <platform/device_setup.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace host {
namespace {

// How long a tap-and-hold rests: longer than the half second the shell's
// recogniser waits for.
constexpr uint64_t kHoldMs = 600;
// How long a closed program may take to end before the host gives up.
constexpr uint64_t kQuitGraceMs = 10000;

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, bool virtualTime, bool announceShots)
    : commands_(std::move(commands)), virtual_(virtualTime), announce_(announceShots) {}

// The program is closed in the normal way, not killed; the exit code 2 is picked up by RunHost
// after WinMain returns.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& reason) {
    std::fprintf(stderr, "karvo: script line %d: %s\n", c.line, reason.c_str());
    exitOverride_ = 2;
    BeginQuit();
}

void ScriptRunner::BeginQuit() {
    // Only the first call counts, so a later one cannot push the deadline back or close the
    // program twice.
    if (quitDeadline_) return;
    // Drops the commands that have not run yet.
    next_ = commands_.size();
    quitDeadline_ = platform::DeviceTimeMs() + kQuitGraceMs;
    CloseProgram();
}

// Returns 0 when the next command can run now. Comparing before subtracting keeps the unsigned
// difference from wrapping: a wait until 1500 gives 300 at time 1200 and 0 at 1600.
int64_t ScriptRunner::MsUntilReady() const {
    const uint64_t now = platform::DeviceTimeMs();
    if (waitUntil_) return *waitUntil_ > now ? static_cast<int64_t>(*waitUntil_ - now) : 0;
    if (quitDeadline_) return *quitDeadline_ > now ? static_cast<int64_t>(*quitDeadline_ - now) : 0;
    return 0;
}

// Returns true when Step may go on to the next command in the same call, and false when the pump
// should first handle what this one queued or changed.
bool ScriptRunner::Execute(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    const POINT p{c.x, c.y};
    std::string error;
    switch (c.kind) {
        case K::Tap:
            gui::QueueStylus(gui::Stylus::Down, p);
            gui::QueueStylus(gui::Stylus::Up, p);
            return false;
        case K::Down: gui::QueueStylus(gui::Stylus::Down, p); return false;
        case K::Move: gui::QueueStylus(gui::Stylus::Move, p); return false;
        case K::Up: gui::QueueStylus(gui::Stylus::Up, p); return false;
        case K::Hold: {
            // Down now; the rest and the release follow as their own steps.
            gui::QueueStylus(gui::Stylus::Down, p);
            ScriptCommand wait{K::Wait};
            wait.line = c.line;
            wait.ms = kHoldMs;
            ScriptCommand up{K::Up};
            up.line = c.line;
            up.x = c.x;
            up.y = c.y;
            // Step has already moved next_ past the hold, so the two new commands land right
            // behind it: [Hold, Quit] with next_ at 1 becomes [Hold, Wait, Up, Quit]. They carry
            // the hold's line number for messages.
            commands_.insert(commands_.begin() + static_cast<std::ptrdiff_t>(next_), {wait, up});
            return false;
        }
        case K::Key:
            gui::QueueKey(c.key, true);
            gui::QueueKey(c.key, false);
            return false;
        case K::Type:
            for (char16_t ch : c.text) gui::QueueChar(ch);
            return false;
        case K::Wait: waitUntil_ = platform::DeviceTimeMs() + c.ms; return true;
        case K::Shot: {
            // The picture is what a person sees: the screen with the wait cursor over it.
            gdi::Surface frame = gdi::ScreenSurface();
            device::DrawWaitCursorIfShown(frame);
            if (!WritePng(frame, c.path, error)) {
                Fail(c, error);
            } else if (announce_) {
                std::printf("karvo: screenshot written to %s\n", c.path.c_str());
                std::fflush(stdout);
            }
            return true;
        }
        case K::Dump: {
            std::ofstream out(c.path, std::ios::binary | std::ios::trunc);
            out << StateDumpJson();
            // A file that did not open leaves the stream failed, so this one test covers both
            // opening and writing.
            if (!out.flush()) Fail(c, "cannot write " + c.path);
            return true;
        }
        case K::Rotate: RotateScreen(); return false;
        case K::CardInsert:
            if (!InsertCardFolder(c.text, c.path, error)) Fail(c, error);
            return false;
        case K::CardRemove:
            if (!RemoveCardFolder(c.text, error)) Fail(c, error);
            return false;
        case K::Quit: BeginQuit(); return false;
    }
    return false;
}

void ScriptRunner::Step(bool busy, int64_t timeoutMs) {
    for (;;) {
        const uint64_t now = platform::DeviceTimeMs();
        if (waitUntil_ || quitDeadline_) {
            const uint64_t until = waitUntil_ ? *waitUntil_ : *quitDeadline_;
            if (now < until) {
                if (!virtual_) return;  // the backend sleeps on the real clock
                uint64_t step = until - now;
                // While timers keep the pump busy, time moves 1 ms per call, so they run in
                // between instead of being jumped over.
                if (busy) {
                    step = 1;
                } else if (timeoutMs >= 0) {
                    // Goes no further than the next timer: with 500 ms left and a timer in 40,
                    // time moves 40. A timeout of 0 still moves 1 ms, as the wait would otherwise
                    // never end; a negative one allows the full 500.
                    step = std::min<uint64_t>(step, static_cast<uint64_t>(std::max<int64_t>(timeoutMs, 1)));
                }
                platform::AdvanceVirtualTime(step);
                return;  // let the pump run what fell due
            }
            if (waitUntil_) {
                // The wait is over, and the next command runs in this same call.
                waitUntil_.reset();
            } else {
                std::fprintf(stderr, "karvo: the program did not end within %llu ms of being closed\n",
                             static_cast<unsigned long long>(kQuitGraceMs));
                // _Exit skips destructors and does not flush stdio, so buffered output is written
                // out first.
                std::fflush(nullptr);
                std::_Exit(1);
            }
        }
        if (quitDeadline_) return;
        if (next_ >= commands_.size()) {
            // The script is over: close the program as `quit` would.
            BeginQuit();
            return;
        }
        // A copy, because a hold inserts into commands_, which can move the elements and would
        // leave a reference dangling.
        const ScriptCommand c = commands_[next_++];
        // Commands that change nothing the pump must react to run on at once.
        if (!Execute(c)) return;
        if (c.kind == ScriptCommand::Wait) continue;
    }
}

}  // namespace host
