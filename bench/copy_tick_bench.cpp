// How long one tick of the copy's progress window takes while a 1 GiB file
// is copied: the engine steps with the window's own budget per tick, and
// the longest tick bounds how long a tap on Cancel waits. The whole copy is
// timed beside cp on the same file, in interleaved rounds.
//   karvo_copy_tick_bench [rounds]
#include "dialogs/copy_move_windows.h"
#include "fileops/copy_job.h"
#include "pane/file_entry.h"

#include <platform/device_setup.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "tick_bench_support.h"

namespace {

using tick_bench::Clock;
using tick_bench::Median;
using tick_bench::Ms;
using tick_bench::NoQuestions;

}  // namespace

// Builds the source file once, then in each round copies it with the engine and with cp into an
// emptied folder. The ratio is taken within a round, so both sides of it ran close together in
// time.
int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    const char* tmp = std::getenv("KARVO_BENCH_TMP");
    std::string root = std::string(tmp ? tmp : "/tmp") + "/karvo-tick-XXXXXX";
    // mkdtemp replaces the X's inside `root` itself, so the paths below can be built only after
    // it.
    if (!mkdtemp(root.data())) return 1;
    const std::string src = root + "/one.bin", dst = root + "/dst";
    if (std::system(("head -c 1073741824 /dev/urandom > " + src + " && mkdir " + dst).c_str()) != 0) return 1;
    platform::MountRoot(root);

    FileEntry entry;
    HANDLE search = FindFirstFileW(u"\\one.bin", &entry);
    if (search == INVALID_HANDLE_VALUE) return 1;
    FindClose(search);
    TargetSet targets;
    targets.path = u"\\";
    // The set holds a reference to `entry`, not a copy, so `entry` has to outlive every job made
    // from `targets`.
    targets.entries.push_back(std::cref(entry));

    std::vector<double> ratios, longest, medians;
    for (int round = 0; round < rounds; ++round) {
        // Emptying and syncing before each copy keeps pending writes of the previous one out of
        // the next timing.
        std::system(("rm -f " + dst + "/*; sync -f " + dst).c_str());
        NoQuestions control;
        std::vector<double> ticks;
        const auto start = Clock::now();
        {
            // This block ends before the engine's time is read, so destroying the job and its
            // context counts towards the total. Prepare counts there too, but in no tick.
            OperationContext_c context(control, OP_COPY);
            CopyJob job(context, targets, u"\\dst", false);
            job.Prepare();
            bool going = true;
            while (going) {
                const auto tick = Clock::now();
                uint64_t bytes = 0;
                // A tick ends at whichever limit comes first. The bytes are checked before a step,
                // so the last step may carry the tick past kTickBytes.
                for (int steps = 0;
                     steps < CopyProgressWindow_c::kTickSteps && bytes < CopyProgressWindow_c::kTickBytes; ++steps) {
                    if (!(going = job.Step())) break;
                    bytes += job.LastStepBytes();
                }
                // The tick in which the job ends is recorded too, so `ticks` holds at least one
                // value for the maximum below.
                ticks.push_back(Ms(Clock::now() - tick));
            }
        }
        const double karvo = Ms(Clock::now() - start);
        std::system(("rm -f " + dst + "/*; sync -f " + dst).c_str());
        const auto cpStart = Clock::now();
        if (std::system(("cp " + src + " " + dst + "/one.bin").c_str()) != 0) return 1;
        const double cp = Ms(Clock::now() - cpStart);
        // Above 1 the engine was slower: 1100 ms against 1000 ms gives 1.100.
        ratios.push_back(karvo / cp);
        longest.push_back(*std::max_element(ticks.begin(), ticks.end()));
        medians.push_back(Median(ticks));
        std::printf("round %d: engine %.0f ms, cp %.0f ms (%.3fx); %zu ticks, median %.2f ms, longest %.2f ms\n",
                    round + 1, karvo, cp, karvo / cp, ticks.size(), medians.back(), longest.back());
    }
    std::printf(
        "median of %d rounds: %.3fx cp; tick median %.2f ms, longest tick (median over rounds) %.2f ms, "
        "worst %.2f ms\n",
        rounds, Median(ratios), Median(medians), Median(longest), *std::max_element(longest.begin(), longest.end()));
    std::system(("rm -rf " + root).c_str());
    return 0;
}
