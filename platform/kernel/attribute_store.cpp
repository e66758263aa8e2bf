// Attribute writing (see attribute_store.h).
#include "kernel/attribute_store.h"

#include "kernel/error_map.h"
#include "kernel/file_info.h"

#include <platform/kernel.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/xattr.h>

namespace kernel {

// Writes the extended attribute first and the mode last, so that a failed chmod can still be
// undone from the value read at the start.
DWORD ApplyAttributes(int fd, const struct statx& st, bool dotName, DWORD attributes) {
    const bool dir = S_ISDIR(st.stx_mode);
    const bool regular = S_ISREG(st.stx_mode);
    DWORD stored = attributes & kStoredAttributes;
    if (dotName) stored &= ~FILE_ATTRIBUTE_HIDDEN;  // the name already makes it hidden
    // What an entry without the extended attribute counts as. A file with only the archive bit
    // needs nothing stored, while a file with no bits at all differs from this and gets "0".
    const DWORD fallback = dir ? 0 : FILE_ATTRIBUTE_ARCHIVE;
    const bool needStored = stored != fallback;

    char path[64];
    // The /proc path reaches the same entry even through an O_PATH descriptor, which fchmod and
    // fsetxattr refuse.
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    char old[16];
    const ssize_t oldSize = getxattr(path, kAttributeXattr, old, sizeof old);

    if (needStored) {
        if (!dir && !regular) return ERROR_NOT_SUPPORTED;
        const std::string value = std::to_string(stored);
        if (setxattr(path, kAttributeXattr, value.data(), value.size(), 0) != 0) {
            const int err = errno;
            return err == ENOTSUP || err == EPERM ? ERROR_NOT_SUPPORTED : ErrorFromErrno(err);
        }
    } else if (oldSize >= 0) {
        // ENODATA means the attribute is already gone, which is the wanted result.
        if (removexattr(path, kAttributeXattr) != 0 && errno != ENODATA) return ErrorFromErrno(errno);
    }

    mode_t mode = st.stx_mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
    } else if (!(mode & S_IWUSR)) {
        // Only the owner's bit returns: 0664 made read-only is 0444, and clearing that gives 0644.
        mode |= S_IWUSR;
    }
    if (regular) mode = needStored ? (mode | S_ISVTX) : (mode & static_cast<mode_t>(~S_ISVTX));
    if (mode != (st.stx_mode & 07777) && chmod(path, mode) != 0) {
        // Saved now because the restoring calls below may overwrite errno.
        const int err = errno;
        // Put the extended attribute back as it was.
        if (oldSize >= 0) {
            setxattr(path, kAttributeXattr, old, static_cast<size_t>(oldSize), 0);
        } else if (needStored) {
            removexattr(path, kAttributeXattr);
        }
        return ErrorFromErrno(err);
    }
    return 0;
}

}  // namespace kernel
