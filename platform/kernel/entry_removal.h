// Removing a located entry with the device's rules, for calls that locate it
// by path and for those that locate it in a folder being listed.
#pragma once

#include "kernel/path_resolver.h"

#include <platform/file_transfer.h>
#include <platform/types.h>

namespace kernel {

// DeleteFileW's rules on an existing entry: links are deleted themselves,
// folders and open files are refused, and read-only files too unless
// `readOnlyToo`; with `same`, a file that is no longer that one is refused
// as in use.
BOOL DeleteLocatedFile(Location& loc, bool readOnlyToo = false, const FILE_IDENTITY* same = nullptr);
// RemoveDirectoryW's rules: an empty folder, or a link that lists as one.
BOOL RemoveLocatedFolder(Location& loc);

}  // namespace kernel
