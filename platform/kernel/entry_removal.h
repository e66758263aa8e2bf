// Removing a located entry with the device's rules, for calls that locate it
// by path and for those that locate it in a folder being listed.
#pragma once

#include "kernel/path_resolver.h"

#include <platform/types.h>

namespace kernel {

// DeleteFileW's rules on an existing entry: links are deleted themselves,
// read-only files, folders and open files are refused.
BOOL DeleteLocatedFile(Location& loc);
// RemoveDirectoryW's rules: an empty folder, or a link that lists as one.
BOOL RemoveLocatedFolder(Location& loc);

}  // namespace kernel
