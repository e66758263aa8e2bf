// The results window of the Find command: runs the search one step per
// timer tick, lists the hits as they come ("Name", "Path"), shows what it is
// doing in a status line, stops on Cancel, and offers Navigate once the
// search has ended.
#pragma once

#include "fileops/find/find_criteria.h"
#include "pane/file_entry.h"

#include <platform/types.h>

#include <optional>
#include <string>

// The hit chosen with Navigate: its folder (a device path with a trailing
// backslash) and its name.
struct FindNavigation {
    std::u16string folder;
    std::u16string name;
};

// Shows the window over `owner` and searches until the user closes it;
// `targets` gives the pane's folder and, for "Selected files", the entries.
// Returns the hit chosen with Navigate, or nothing when the window was
// closed otherwise.
std::optional<FindNavigation> RunFindResults(HWND owner, const FindCriteria& criteria, const TargetSet& targets);
