// Writing the device attributes of an entry: read-only as the owner's write
// permission, hidden/system/archive in an extended attribute. A regular file
// that has the extended attribute also carries the sticky bit, the cheap sign
// that listings look for before they read it.
#pragma once

#include <platform/types.h>

#include <sys/stat.h>

namespace kernel {

// Applies `attributes` to the entry behind `fd` (an O_PATH or open
// descriptor of a regular file, folder or special file; never a link).
// Changes nothing and returns the code when the file system cannot keep a
// requested bit (ERROR_NOT_SUPPORTED) or refuses (errno's code).
DWORD ApplyAttributes(int fd, const struct statx& st, bool dotName, DWORD attributes);

}  // namespace kernel
