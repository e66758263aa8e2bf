// Host errno values to the device's error codes.
#pragma once

#include <platform/types.h>

namespace kernel {

// `missingIsPath` chooses between "file not found" (the last component is
// missing) and "path not found" (a folder on the way is missing) for ENOENT.
DWORD ErrorFromErrno(int err, bool missingIsPath = false);
// For a call that makes a name (create, make a folder, rename, link): a name
// the file system refuses for a character or byte it cannot hold (EINVAL on
// a FAT card, EILSEQ where names must be valid UTF-8) is an invalid name;
// the rest (a name too long included) as ErrorFromErrno with missingIsPath.
DWORD ErrorFromNameErrno(int err);

// Sets the thread's last error from errno and returns FALSE, for the common
// "fail with the host's reason" exit.
BOOL FailWithErrno(bool missingIsPath = false);
BOOL Fail(DWORD code);

}  // namespace kernel
