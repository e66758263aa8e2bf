// The order of a pane's entries: seven sort modes, optionally reversed, with
// the parent entry first and folders before files.
#pragma once

#include "pane/file_entry.h"

#include <cstddef>
#include <memory>
#include <span>

enum SortMode : int32_t {
    SORT_UNSORTED = 0,
    SORT_NAME = 1,
    SORT_EXTENSION = 2,
    SORT_SIZE = 3,
    SORT_WRITE_TIME = 4,
    SORT_ACCESS_TIME = 5,
    SORT_CREATION_TIME = 6,
};

// True when `a` goes before `b` in the given mode.
bool CompareEntries(const FileEntry& a, const FileEntry& b, int32_t mode, bool reverse);

// Sorts the records in place (an introsort: quicksort bounded by heapsort),
// unstable. Mode 0 leaves the order as it is.
void SortEntries(std::span<FileEntry> entries, int32_t mode, bool reverse);

// The same order as SortEntries reached in bounded steps, for a listing
// too large to sort between two messages: each Step does about `budget`
// records' worth of work (keys, comparisons, moves). The records must stay
// where they are until it is done.
class SteppedSort_c {
public:
    SteppedSort_c(std::span<FileEntry> entries, int32_t mode, bool reverse);
    ~SteppedSort_c();
    SteppedSort_c(const SteppedSort_c&) = delete;
    SteppedSort_c& operator=(const SteppedSort_c&) = delete;
    // True once the records are in order.
    bool Step(size_t budget);

private:
    struct State;
    std::unique_ptr<State> state_;
};
