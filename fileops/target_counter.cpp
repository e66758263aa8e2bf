/*
 * Walks a target set and adds up what it meets, a limited number of steps at a time; CountTargets
 * repeats such batches until the walk ends.
 */
#include "fileops/target_counter.h"

#include "base/device_queries.h"

void TargetCounter_c::Start(const TargetSet& targets) {
    count_ = {};
    done_ = false;
    walk_.StartList(targets, true);
}

bool TargetCounter_c::Step(int maxSteps) {
    for (int i = 0; i < maxSteps && !done_; ++i) {
        if (!walk_.Next()) {
            done_ = true;
            break;
        }
        const WIN32_FIND_DATAW* data = walk_.FindData();
        // A folder's end is a walk step of its own; counting it would count the folder twice.
        if (walk_.IsFolderEnd() || !data) continue;
        if (IsWalkedFolder(*data)) {
            ++count_.folders;
        } else {
            ++count_.files;
            // Widened before the shift, which a 32-bit value can't take: high 1 and low 5 give
            // 4294967301.
            count_.bytes += (static_cast<uint64_t>(data->nFileSizeHigh) << 32) | data->nFileSizeLow;
        }
    }
    return done_;
}

TargetCount CountTargets(const TargetSet& targets, const std::function<void()>& slow) {
    const double start = SecondsNow();
    bool told = false;
    TargetCounter_c counter;
    counter.Start(targets);
    while (!counter.Step(256)) {
        // The clock is read only between batches of 256 steps, so a count that finishes in its
        // first batch never calls `slow`.
        if (slow && !told && SecondsNow() - start > 1.0) {
            told = true;
            slow();
        }
    }
    return counter.Count();
}
