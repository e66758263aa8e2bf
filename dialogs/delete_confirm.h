// The one confirmation before a deletion: "Delete 3 files and 2 folders?"
// (the chosen entries, files and folders counted apart), or for a single
// entry "Delete folder?" / "Delete file?" over its path.
#pragma once

#include "pane/file_entry.h"

#include <platform/types.h>

#include <string>

struct DeleteConfirmTexts {
    std::u16string header;
    std::u16string path;  // empty for two or more entries
};
DeleteConfirmTexts DeleteConfirmTextsFor(const TargetSet& targets);

// Shown modally, owned by `owner`; true when OK was pressed.
bool ConfirmDelete(HWND owner, const TargetSet& targets);
