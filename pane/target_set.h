// What a file operation works on: the source folder, the size of the
// marked entries, and the entries themselves (the marked ones in list order,
// or else the one under the cursor). The references point into the pane's
// entry list and stay valid until the pane reads its folder again.
#pragma once

#include "pane/file_entry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TargetSet {
    std::u16string path;
    uint64_t markedSize = 0;
    std::vector<std::reference_wrapper<const FileEntry>> entries;
};
