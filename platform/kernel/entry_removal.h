// Removing a located entry with the device's rules, for calls that locate it
// by path and for those that locate it in a folder being listed.
#pragma once

#include "kernel/path_resolver.h"

#include <platform/types.h>

namespace kernel {

// DeleteFileW's rules on an existing entry: links are deleted themselves,
// folders and open files are refused, and read-only files too unless
// `readOnlyToo`.
BOOL DeleteLocatedFile(Location& loc, bool readOnlyToo = false);
// RemoveDirectoryW's rules: an empty folder, or a link that lists as one.
BOOL RemoveLocatedFolder(Location& loc);

}  // namespace kernel
