/*
 * Copies a target set's entries into a vector and gives out a set whose references point at those
 * copies.
 */
#include "fileops/operation_targets.h"

OperationTargets_c::OperationTargets_c(const TargetSet& targets) {
    set_.path = targets.path;
    set_.markedSize = targets.markedSize;
    entries_.reserve(targets.entries.size());
    for (const FileEntry& entry : targets.entries) entries_.push_back(entry);
    // Linked only once entries_ is full, since growing the vector could move the entries.
    Link();
}

OperationTargets_c::OperationTargets_c(const OperationTargets_c& other) : entries_(other.entries_) {
    set_.path = other.set_.path;
    set_.markedSize = other.set_.markedSize;
    // Copying the other's references instead would tie this object to the other's lifetime.
    Link();
}

void OperationTargets_c::Link() {
    set_.entries.clear();
    set_.entries.reserve(entries_.size());
    for (const FileEntry& entry : entries_) set_.entries.push_back(std::cref(entry));
}
