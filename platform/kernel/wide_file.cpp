// _wfopen: C library streams on device files, for reading.
#include "kernel/error_map.h"
#include "kernel/fault_injection.h"
#include "kernel/path_resolver.h"

#include <platform/kernel.h>
#include <platform/wide.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FILE* _wfopen(const char16_t* path, const char16_t* mode) {
    if (kernel::FaultDue("_wfopen")) return nullptr;
    // The mode must start with r; "rb" passes, while anything that would allow writing is refused.
    if (!path || !mode || mode[0] != u'r' || wcschr(mode, u'+') || wcschr(mode, u'w') || wcschr(mode, u'a')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    kernel::Location loc = kernel::Resolve(path);
    // Resolve leaves a link in the last component alone. FollowLinks stores its failure in
    // loc.error, so the test below covers both calls.
    if (!loc.error && loc.IsLink()) kernel::FollowLinks(loc);
    if (loc.error) {
        SetLastError(loc.error);
        return nullptr;
    }
    if (!loc.exists) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // Folders and special files are refused before anything could block.
    if (!S_ISREG(loc.st.stx_mode) || !(loc.st.stx_mode & S_IRUSR)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // The entry may have changed since it was checked. O_NOFOLLOW refuses a new link, O_NONBLOCK
    // keeps a new pipe from blocking the open, and fstat checks what was really opened.
    kernel::UniqueFd fd(openat(loc.dir.Get(), loc.LeafName(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (!fd.Valid() || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        SetLastError(fd.Valid() ? ERROR_ACCESS_DENIED : kernel::ErrorFromErrno(errno));
        return nullptr;
    }
    // Non-blocking mode was wanted for the open only.
    fcntl(fd.Get(), F_SETFL, fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    FILE* file = fdopen(fd.Get(), "rb");
    if (!file) {
        SetLastError(kernel::ErrorFromErrno(errno));
        return nullptr;
    }
    // From here on the stream owns the descriptor and fclose closes it. Until fdopen succeeds, fd
    // must keep it.
    fd.Release();
    return file;
}
