// Folder change notifications on the host's inotify: one inotify instance
// per notification, watching the folder's host directory. A signal is kept
// until FindNextChangeNotification, which drains what the host queued.
#include "kernel/error_map.h"
#include "kernel/fault_injection.h"
#include "kernel/handle_table.h"
#include "kernel/path_resolver.h"

#include <platform/change_notification.h>
#include <platform/kernel.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace kernel {
namespace {

// File systems whose changes made elsewhere never reach inotify: a folder on
// one of them is not followed rather than followed wrongly.
bool ReportsChanges(int dirfd) {
    struct statfs fs;
    if (fstatfs(dirfd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x6969:      // NFS
        case 0xFF534D42:  // CIFS
        case 0xFE534D42:  // SMB2
        case 0x517B:      // SMB
        case 0x65735546:  // FUSE (sshfs and other network file systems)
        case 0x01021997:  // 9P
        case 0x6B414653:  // AFS
        case 0x00C36400:  // Ceph
            return false;
        default: return true;
    }
}

uint32_t InotifyMask(DWORD filter) {
    uint32_t mask = IN_ONLYDIR | IN_DELETE_SELF | IN_MOVE_SELF;
    if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME))
        mask |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) mask |= IN_ATTRIB;
    if (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)) mask |= IN_MODIFY | IN_CLOSE_WRITE;
    if (filter & FILE_NOTIFY_CHANGE_LAST_ACCESS) mask |= IN_ACCESS;
    if (filter & FILE_NOTIFY_CHANGE_CREATION) mask |= IN_CREATE | IN_MOVED_TO;
    return mask;
}

class ChangeNotification : public KernelObject {
public:
    static constexpr Kind kKind = Kind::ChangeNotification;
    explicit ChangeNotification(UniqueFd fd) : KernelObject(kKind), fd_(std::move(fd)) {}

    // Whether the host queued a change (or one is kept), waiting up to
    // `timeoutMs` (-1: for ever).
    bool Signalled(int timeoutMs) {
        if (signalled_) return true;
        pollfd p{fd_.Get(), POLLIN, 0};
        int n;
        do {
            n = poll(&p, 1, timeoutMs);
        } while (n < 0 && errno == EINTR);
        signalled_ = n > 0;
        return signalled_;
    }

    // Forgets the changes queued so far.
    void Rearm() {
        alignas(inotify_event) char buffer[64 * 1024];
        while (read(fd_.Get(), buffer, sizeof buffer) > 0) {}
        signalled_ = false;
    }

private:
    UniqueFd fd_;
    bool signalled_ = false;
};

// The host folder a device path names, links to folders followed.
UniqueFd OpenFolder(LPCWSTR path, DWORD& error) {
    Location loc = Resolve(path);
    if (loc.error) {
        error = loc.error;
        return UniqueFd();
    }
    if (loc.leaf.empty()) return UniqueFd(fcntl(loc.dir.Get(), F_DUPFD_CLOEXEC, 0));
    if (!loc.exists) {
        error = ERROR_PATH_NOT_FOUND;
        return UniqueFd();
    }
    if (loc.IsLink() && FollowLinks(loc) != 0) {
        error = loc.error;
        return UniqueFd();
    }
    UniqueFd dir(openat(loc.dir.Get(), loc.LeafName(), O_PATH | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
    if (!dir.Valid()) error = errno == ENOTDIR ? ERROR_DIRECTORY : ErrorFromErrno(errno, true);
    return dir;
}

}  // namespace
}  // namespace kernel

using namespace kernel;

HANDLE FindFirstChangeNotificationW(LPCWSTR path, BOOL watchSubtree, DWORD filter) {
    if (FaultDue("FindFirstChangeNotificationW")) return INVALID_HANDLE_VALUE;
    if (!path || filter == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (watchSubtree) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    DWORD error = 0;
    const UniqueFd dir = OpenFolder(path, error);
    if (!dir.Valid()) {
        SetLastError(error ? error : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (!ReportsChanges(dir.Get())) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    UniqueFd watcher(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!watcher.Valid()) {
        SetLastError(ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    // The descriptor's own path reaches the folder without resolving its
    // host path again (which may have changed meanwhile).
    const std::string self = "/proc/self/fd/" + std::to_string(dir.Get());
    if (inotify_add_watch(watcher.Get(), self.c_str(), InotifyMask(filter)) < 0) {
        SetLastError(errno == ENOTDIR ? ERROR_DIRECTORY : ErrorFromErrno(errno, true));
        return INVALID_HANDLE_VALUE;
    }
    return AddHandle(std::make_unique<ChangeNotification>(std::move(watcher)));
}

BOOL FindNextChangeNotification(HANDLE change) {
    auto* notification = Lookup<ChangeNotification>(change);
    if (!notification) return Fail(ERROR_INVALID_HANDLE);
    notification->Rearm();
    return TRUE;
}

BOOL FindCloseChangeNotification(HANDLE change) {
    if (!CloseKernelHandle(change, KernelObject::Kind::ChangeNotification)) return Fail(ERROR_INVALID_HANDLE);
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
    auto* notification = Lookup<ChangeNotification>(object);
    if (!notification) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    const int timeout = milliseconds == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF));
    return notification->Signalled(timeout) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}
