// Counting a target set's files, folders and bytes, folders recursively:
// in bounded steps, so that a window can show the count growing and stay
// live while a large tree is counted, or in one call. Folders are walked,
// links never.
#pragma once

#include "fileops/file_iterator_panel.h"
#include "pane/file_entry.h"

#include <cstdint>
#include <functional>

struct TargetCount {
    uint64_t bytes = 0;
    uint32_t files = 0;
    uint32_t folders = 0;
};

class TargetCounter_c {
public:
    // Begins counting `targets`, which must outlive the count.
    void Start(const TargetSet& targets);
    // Counts up to `maxSteps` walk steps; true once everything is counted.
    bool Step(int maxSteps);
    bool Done() const { return done_; }
    // What is counted so far; folders include the chosen folders themselves.
    const TargetCount& Count() const { return count_; }

private:
    FileIteratorPanel_c walk_;
    TargetCount count_;
    bool done_ = true;
};

// The whole count at once. `slow`, when given, is called once as soon as
// counting has taken more than a second (the caller shows that it is busy).
TargetCount CountTargets(const TargetSet& targets, const std::function<void()>& slow = {});
