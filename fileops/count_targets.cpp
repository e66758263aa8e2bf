/*
 * Runs a TargetCounter_c to its end in slices of Step(256), reading the clock between slices so
 * that a long count is announced once.
 */
#include "fileops/count_targets.h"

#include "base/device_queries.h"
#include "fileops/target_counter.h"

TargetCount CountTargets(const TargetSet& targets, const std::function<void()>& slow) {
    const double start = SecondsNow();
    bool told = false;
    TargetCounter_c counter;
    counter.Start(targets);
    while (!counter.Step(256)) {
        if (slow && !told && SecondsNow() - start > 1.0) {
            told = true;
            slow();
        }
    }
    return counter.Count();
}
