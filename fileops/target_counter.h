// Counting a target set's files, folders and bytes in bounded steps, so
// that a window can show the count growing and stay live while a large
// tree is counted. Folders are walked, links never.
#pragma once

#include "fileops/count_targets.h"
#include "fileops/file_iterator_panel.h"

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
