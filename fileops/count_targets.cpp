/*
 * Drives a target counter to its end in repeated steps, reading the clock between them to report a
 * slow count once.
 */
#include "fileops/count_targets.h"

#include "fileops/target_counter.h"

namespace {

double Seconds() {
    LARGE_INTEGER count{}, frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart ? static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart) : 0.0;
}

}  // namespace

TargetCount CountTargets(const TargetSet& targets, const std::function<void()>& slow) {
    const double start = Seconds();
    bool told = false;
    TargetCounter_c counter;
    counter.Start(targets);
    while (!counter.Step(256)) {
        // A count that ends within its first step never calls slow, however long that step took.
        if (slow && !told && Seconds() - start > 1.0) {
            told = true;
            slow();
        }
    }
    return counter.Count();
}
