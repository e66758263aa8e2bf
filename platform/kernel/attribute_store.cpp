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

DWORD ApplyAttributes(int fd, const struct statx& st, bool dotName, DWORD attributes) {
    const bool dir = S_ISDIR(st.stx_mode);
    const bool regular = S_ISREG(st.stx_mode);
    const DWORD stored = attributes & kStoredAttributes;
    const DWORD fallback = dir ? 0 : FILE_ATTRIBUTE_ARCHIVE;
    const bool needStored = stored != fallback;
    // A dot name already reads as hidden, so hidden alone need not be kept
    // there; it is kept where it can be, so that the entry stays hidden once
    // it takes another name (the copy engine's temporaries do).
    const bool optional = dotName && (stored & ~FILE_ATTRIBUTE_HIDDEN) == fallback;

    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    char old[16];
    const ssize_t oldSize = getxattr(path, kAttributeXattr, old, sizeof old);

    bool keeping = false;
    if (needStored) {
        if (!dir && !regular) {
            if (!optional) return ERROR_NOT_SUPPORTED;
        } else {
            const std::string value = std::to_string(stored);
            if (setxattr(path, kAttributeXattr, value.data(), value.size(), 0) == 0) {
                keeping = true;
            } else {
                const int err = errno;
                const bool unsupported = err == ENOTSUP || err == EPERM;
                if (!(optional && unsupported)) return unsupported ? ERROR_NOT_SUPPORTED : ErrorFromErrno(err);
            }
        }
    }
    if (!keeping && oldSize >= 0) {
        if (removexattr(path, kAttributeXattr) != 0 && errno != ENODATA) return ErrorFromErrno(errno);
    }

    mode_t mode = st.stx_mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
    } else if (!(mode & S_IWUSR)) {
        mode |= S_IWUSR;
    }
    if (regular) mode = keeping ? (mode | S_ISVTX) : (mode & static_cast<mode_t>(~S_ISVTX));
    if (mode != (st.stx_mode & 07777) && chmod(path, mode) != 0) {
        const int err = errno;
        // Put the extended attribute back as it was.
        if (oldSize >= 0) {
            setxattr(path, kAttributeXattr, old, static_cast<size_t>(oldSize), 0);
        } else if (keeping) {
            removexattr(path, kAttributeXattr);
        }
        return ErrorFromErrno(err);
    }
    return 0;
}

}  // namespace kernel
