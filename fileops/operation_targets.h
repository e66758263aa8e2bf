// The entries an operation acts on, copied when it starts: a pane that
// reads its folder again meanwhile can neither free nor change them.
#pragma once

#include "pane/file_entry.h"

#include <vector>

class OperationTargets_c {
public:
    explicit OperationTargets_c(const TargetSet& targets);
    OperationTargets_c(const OperationTargets_c& other);
    OperationTargets_c& operator=(const OperationTargets_c&) = delete;

    // The copies, in the shape the iterators walk.
    const TargetSet& Set() const { return set_; }

private:
    void Link();

    std::vector<FileEntry> entries_;
    TargetSet set_;
};
