/*
 * Rules out entries by parent flag and folder attribute first, so the filter runs only for entries
 * that may be marked.
 */
#include "base/mask_selection.h"

namespace {
constexpr uint32_t kFolderAttribute = 0x10;
}

bool SelectedByMask(const Filter_c& filter, const MaskCandidate& entry, bool includeFolders) {
    if (entry.parent) return false;
    if ((entry.attributes & kFolderAttribute) != 0 && !includeFolders) return false;
    return filter.Matches(entry.name);
}
