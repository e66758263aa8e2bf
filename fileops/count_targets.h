// Counting a target set's files, folders and bytes, folders recursively.
#pragma once

#include "pane/file_entry.h"

#include <cstdint>
#include <functional>

struct TargetCount {
    uint64_t bytes = 0;
    uint32_t files = 0;
    uint32_t folders = 0;
};

// `slow`, when given, is called once as soon as counting has taken more
// than a second (the caller shows that it is busy).
TargetCount CountTargets(const TargetSet& targets, const std::function<void()>& slow = {});
