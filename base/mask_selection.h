// The matching step of marking by mask: which entries of a pane a mask text
// selects (or clears). The pane applies the marks and redraws its header.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/filter.h"

struct MaskCandidate {
    uint32_t attributes = 0;  // file attributes; 0x10 marks a folder
    bool parent = false;      // the ".." entry, which is never marked
    std::u16string_view name;
};

// True when MarkByMask changes this entry's mark: a file, or a folder when
// `includeFolders` is set, whose name passes `filter` (already given the mask
// text with SetMasks). The parent entry is never selected.
bool SelectedByMask(const Filter_c& filter, const MaskCandidate& entry, bool includeFolders);
