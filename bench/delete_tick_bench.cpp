// The delete engine on a folder of 100,000 empty files, stepped 20 entries
// a tick as its window steps it: how long a tick takes (so how many ticks a
// second the engine leaves room for) and the whole deletion beside rm -rf
// of the same folder, in interleaved rounds.
//   karvo_delete_tick_bench [rounds] [files]
#include "dialogs/delete_targets.h"
#include "fileops/delete_job.h"
#include "pane/file_entry.h"

#include <platform/device_setup.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tick_bench_support.h"

namespace {

using tick_bench::Clock;
using tick_bench::Median;
using tick_bench::Ms;
using tick_bench::NoQuestions;

// Fails if the folder already exists, so a deletion that left it behind cannot go unnoticed. The
// closing sync writes the new files out before any timing starts.
bool MakeFolder(const std::string& folder, int files) {
    if (mkdir(folder.c_str(), 0755) != 0) return false;
    for (int i = 0; i < files; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/e%06d", i);
        const int fd = open((folder + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        close(fd);
    }
    return std::system(("sync -f " + folder).c_str()) == 0;
}

}  // namespace

// Each round has two turns, one for the engine and one for rm, and each turn gets a freshly made
// folder because the one before deleted it. Making the folder is never part of a measured time.
int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    const int files = argc > 2 ? std::atoi(argv[2]) : 100000;
    const char* tmp = std::getenv("KARVO_BENCH_TMP");
    std::string root = std::string(tmp ? tmp : "/tmp") + "/karvo-delete-tick-XXXXXX";
    if (!mkdtemp(root.data())) return 1;
    const std::string folder = root + "/many";
    platform::MountRoot(root);

    std::vector<double> ratios, rates, longest;
    for (int round = 0; round < rounds; ++round) {
        double karvo = 0, rm = 0;
        std::vector<double> ticks;
        for (int turn = 0; turn < 2; ++turn) {
            if (!MakeFolder(folder, files)) return 1;
            // The order alternates: the engine goes first in round 0 and rm in round 1, so neither
            // side always gains from running second.
            if (turn == round % 2) {
                // The clock starts before the folder is looked up, so finding the entry and
                // setting up the job count towards the engine's total, though not towards a tick.
                const auto start = Clock::now();
                FileEntry entry;
                HANDLE search = FindFirstFileW(u"\\many", &entry);
                if (search == INVALID_HANDLE_VALUE) return 1;
                FindClose(search);
                TargetSet targets;
                targets.path = u"\\";
                targets.entries.push_back(std::cref(entry));
                NoQuestions control;
                OperationContext_c context(control, OP_DELETE);
                DeleteJob job(context, targets);
                job.Start();
                for (bool going = true; going;) {
                    const auto tick = Clock::now();
                    // `going` is tested before every step, so Step is not called again once it has
                    // returned false, and the last tick may be shorter.
                    for (int i = 0; i < DeleteWindow_c::kEntriesPerTick && going; ++i) going = job.Step();
                    ticks.push_back(Ms(Clock::now() - tick));
                }
                karvo = Ms(Clock::now() - start);
                // The folder itself counts as an entry: 100000 files must give 100001. Together
                // with the check that the folder is gone, this stops the run if the engine did
                // less work than rm.
                if (job.Count() != files + 1 || access(folder.c_str(), F_OK) == 0) return 1;
            } else {
                const auto start = Clock::now();
                // The time includes starting the shell and rm, which weighs more when the run is
                // given few files.
                if (std::system(("rm -rf " + folder).c_str()) != 0) return 1;
                rm = Ms(Clock::now() - start);
            }
        }
        ratios.push_back(karvo / rm);
        // Turns milliseconds per tick into ticks per second: a median of 0.5 ms gives 2000.
        rates.push_back(1000.0 / Median(ticks));
        longest.push_back(*std::max_element(ticks.begin(), ticks.end()));
        std::printf(
            "round %d: engine %.0f ms, rm -rf %.0f ms (%.3fx); %zu ticks, median %.3f ms (%.0f a second), "
            "longest %.2f ms\n",
            round + 1, karvo, rm, karvo / rm, ticks.size(), Median(ticks), rates.back(), longest.back());
    }
    // The longest tick shown is the median of the rounds' longest ticks, so a single slow round
    // does not set it.
    std::printf("median of %d rounds: %.3fx rm -rf; the engine's ticks allow %.0f a second, longest tick %.2f ms\n",
                rounds, Median(ratios), Median(rates), Median(longest));
    std::system(("rm -rf " + root).c_str());
    return 0;
}
