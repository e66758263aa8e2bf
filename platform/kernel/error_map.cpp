// errno to device error code mapping.
#include "kernel/error_map.h"

#include <platform/kernel.h>

#include <cerrno>

namespace kernel {

// Translates by a plain switch, in which only ENOENT depends on `missingIsPath`. An errno without
// a case of its own comes out as ERROR_GEN_FAILURE, so a failure with an unlisted reason still
// never reads as success.
DWORD ErrorFromErrno(int err, bool missingIsPath) {
    switch (err) {
        case 0: return ERROR_SUCCESS;
        case ENOENT: return missingIsPath ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR: return ERROR_ACCESS_DENIED;
        case EEXIST: return ERROR_ALREADY_EXISTS;
        case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ERROR_DISK_FULL;
        case EXDEV: return ERROR_NOT_SAME_DEVICE;
        case EROFS: return ERROR_WRITE_PROTECT;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
        case EMFILE:
        case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case EINVAL: return ERROR_INVALID_PARAMETER;
        case EBADF: return ERROR_INVALID_HANDLE;
        case EBUSY: return ERROR_BUSY;
        case ETXTBSY:
        case EAGAIN: return ERROR_SHARING_VIOLATION;
        case ENOTSUP: return ERROR_NOT_SUPPORTED;
        case ENXIO:
        case ENODEV: return ERROR_NOT_READY;
        case EIO: return ERROR_GEN_FAILURE;
        default: return ERROR_GEN_FAILURE;
    }
}

// Takes the two bad-name values out first, because ErrorFromErrno would turn EINVAL into
// ERROR_INVALID_PARAMETER and EILSEQ into ERROR_GEN_FAILURE.
DWORD ErrorFromNameErrno(int err) {
    if (err == EINVAL || err == EILSEQ) return ERROR_INVALID_NAME;
    return ErrorFromErrno(err, true);
}

// Reads errno at the moment of the call, so no other library call may come between the failed host
// call and this one.
BOOL FailWithErrno(bool missingIsPath) { return Fail(ErrorFromErrno(errno, missingIsPath)); }

// Returns FALSE so that a caller can set the error and leave in one statement; in a function
// returning bool it converts to false.
BOOL Fail(DWORD code) {
    SetLastError(code);
    return FALSE;
}

}  // namespace kernel
