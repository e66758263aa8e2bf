// Device path resolution below a mount (see path_resolver.h).
#include "kernel/path_resolver.h"

#include "kernel/error_map.h"
#include "kernel/folded_names.h"
#include "kernel/mount_table.h"
#include "kernel/name_codec.h"

#include <platform/kernel.h>
#include <platform/wide.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kernel {
namespace {

constexpr int kMaxLinks = 40;

struct Walk {
    Location& loc;
    int mountFd;
    int links = 0;

    DWORD Restart(const std::vector<std::string>& folders);
    DWORD Enter(std::string name, std::u16string_view deviceName);
    DWORD LinkTarget(int dirfd, const std::string& name, std::vector<std::string>& components);
};

UniqueFd DupPath(int fd) { return UniqueFd(fcntl(fd, F_DUPFD_CLOEXEC, 0)); }

// The device enforces the owner's search permission itself, so a folder
// without it hides what is inside also when the host user is root. Any
// other user's lookups are already refused by the host at the folder, so
// the extra call on every path component is made only for root.
DWORD SearchPermission(int dirfd) {
    static const bool privileged = geteuid() == 0;
    if (!privileged) return 0;
    struct stat st;
    if (fstat(dirfd, &st) != 0) return ErrorFromErrno(errno);
    return (st.st_mode & S_IXUSR) ? 0 : ERROR_ACCESS_DENIED;
}

bool Stat(int dirfd, const char* name, struct statx& st) {
    const int flags = name[0] ? AT_SYMLINK_NOFOLLOW : AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW;
    return statx(
               dirfd, name, flags | AT_STATX_SYNC_AS_STAT,
               STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_CTIME | STATX_BTIME | STATX_INO,
               &st) == 0;
}

// The link's target as host components from the mount folder, or an error
// for targets that would leave the mount.
DWORD Walk::LinkTarget(int dirfd, const std::string& name, std::vector<std::string>& components) {
    if (++links > kMaxLinks) return ERROR_CANT_RESOLVE_FILENAME;
    char buffer[4096];
    const ssize_t n = readlinkat(dirfd, name.c_str(), buffer, sizeof buffer);
    if (n < 0) return ErrorFromErrno(errno, true);
    if (n == 0 || static_cast<size_t>(n) >= sizeof buffer) return ERROR_CANT_RESOLVE_FILENAME;
    const std::string_view target(buffer, static_cast<size_t>(n));
    if (target[0] == '/') return ERROR_ACCESS_DENIED;
    size_t start = 0;
    while (start <= target.size()) {
        size_t end = target.find('/', start);
        if (end == std::string_view::npos) end = target.size();
        const std::string_view part = target.substr(start, end - start);
        if (part == "..") {
            if (components.empty()) return ERROR_ACCESS_DENIED;
            components.pop_back();
        } else if (!part.empty() && part != ".") {
            components.emplace_back(part);
        }
        start = end + 1;
    }
    return 0;
}

DWORD Walk::Restart(const std::vector<std::string>& folders) {
    loc.dir = DupPath(mountFd);
    if (!loc.dir.Valid()) return ErrorFromErrno(errno);
    loc.folders.clear();
    for (const auto& name : folders) {
        if (const DWORD e = Enter(name, {})) return e;
    }
    return 0;
}

// Enters the subfolder `name` of loc.dir. With a device name, a missing exact
// name is looked up case-insensitively.
DWORD Walk::Enter(std::string name, std::u16string_view deviceName) {
    if (const DWORD e = SearchPermission(loc.dir.Get())) return e;
    for (;;) {
        const int fd = openat(loc.dir.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            loc.dir.Reset(fd);
            loc.folders.push_back(std::move(name));
            return 0;
        }
        const int err = errno;
        if (err == ENOENT && !deviceName.empty()) {
            std::string found = FindFolded(loc.dir.Get(), deviceName);
            deviceName = {};
            if (found.empty() || found == name) return ERROR_PATH_NOT_FOUND;
            name = std::move(found);
            continue;
        }
        if (err == ENOTDIR || err == ELOOP) {
            struct statx st;
            if (!Stat(loc.dir.Get(), name.c_str(), st)) return ErrorFromErrno(errno, true);
            if (!S_ISLNK(st.stx_mode)) return ERROR_PATH_NOT_FOUND;
            std::vector<std::string> target = loc.folders;
            if (const DWORD e = LinkTarget(loc.dir.Get(), name, target)) return e;
            if (const DWORD e = Restart(target)) return e;
            return 0;
        }
        return ErrorFromErrno(err, true);
    }
}

bool IsWildcard(char16_t c) { return c == u'*' || c == u'?'; }

// Splits a device path into components; fails on "." and "..".
DWORD SplitPath(std::u16string_view path, std::vector<std::u16string_view>& parts) {
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == u'\\') {
            ++i;
            continue;
        }
        size_t end = path.find(u'\\', i);
        if (end == std::u16string_view::npos) end = path.size();
        const auto part = path.substr(i, end - i);
        if (part == u"." || part == u"..") return ERROR_INVALID_NAME;
        parts.push_back(part);
        i = end;
    }
    return 0;
}

Location ResolveParts(const std::vector<std::u16string_view>& parts, size_t count) {
    Location loc;
    size_t first = 0;
    std::optional<MountView> mount;
    if (count > 0) {
        mount = FindCard(parts[0]);
        if (mount) first = 1;
    }
    if (!mount) mount = RootMount();
    if (!mount) {
        loc.error = ERROR_PATH_NOT_FOUND;
        return loc;
    }
    loc.mount = mount->index;
    loc.mountDir = std::move(mount->dir);
    Walk walk{loc, loc.mountDir.Get()};
    loc.dir = DupPath(loc.mountDir.Get());
    if (!loc.dir.Valid()) {
        loc.error = ErrorFromErrno(errno);
        return loc;
    }
    if (first == count) {
        loc.isMountFolder = true;
        RestatLocation(loc);
        if (!loc.exists) loc.error = ERROR_PATH_NOT_FOUND;
        return loc;
    }
    std::string host;
    for (size_t i = first; i + 1 < count; ++i) {
        if (!DeviceNameToHost(parts[i], host)) {
            loc.error = ERROR_INVALID_NAME;
            return loc;
        }
        if (const DWORD e = walk.Enter(host, parts[i])) {
            loc.error = e;
            return loc;
        }
    }
    if (!DeviceNameToHost(parts[count - 1], host)) {
        loc.error = ERROR_INVALID_NAME;
        return loc;
    }
    if (const DWORD e = SearchPermission(loc.dir.Get())) {
        loc.error = e;
        return loc;
    }
    loc.leaf = host;
    loc.givenLeaf = host;
    RestatLocation(loc);
    if (!loc.exists && errno == ENOENT) {
        std::string found = FindFolded(loc.dir.Get(), parts[count - 1]);
        if (!found.empty()) {
            loc.leaf = std::move(found);
            RestatLocation(loc);
        }
    } else if (!loc.exists && errno != ENOENT) {
        loc.error = ErrorFromErrno(errno, true);
    }
    // The place of a card that is out is the card's, not the root's.
    if (!loc.exists && !loc.error && first == 0 && count == 1 && IsAbsentCard(parts[0]))
        loc.error = ERROR_PATH_NOT_FOUND;
    return loc;
}

}  // namespace

void RestatLocation(Location& loc) { loc.exists = Stat(loc.dir.Get(), loc.leaf.c_str(), loc.st); }

bool EqualFolded(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && towlower(a[i]) != towlower(b[i])) return false;
    }
    return true;
}

std::string FindFolded(int dirfd, std::u16string_view deviceName) { return LookupFolded(dirfd, deviceName); }

Location Resolve(std::u16string_view path) {
    std::vector<std::u16string_view> parts;
    if (const DWORD e = SplitPath(path, parts)) {
        Location loc;
        loc.error = e;
        return loc;
    }
    for (const auto part : parts) {
        for (const char16_t c : part) {
            if (IsWildcard(c)) {
                Location loc;
                loc.error = ERROR_INVALID_NAME;
                return loc;
            }
        }
    }
    return ResolveParts(parts, parts.size());
}

Location ResolveSearchFolder(std::u16string_view pattern, std::u16string& lastComponent) {
    lastComponent.clear();
    Location loc;
    // A pattern that ends with a backslash names no entry.
    if (pattern.empty() || pattern.back() == u'\\') {
        loc.error = ERROR_FILE_NOT_FOUND;
        return loc;
    }
    std::vector<std::u16string_view> parts;
    if (const DWORD e = SplitPath(pattern, parts)) {
        loc.error = e;
        return loc;
    }
    if (parts.empty()) {
        loc.error = ERROR_FILE_NOT_FOUND;
        return loc;
    }
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        for (const char16_t c : parts[i]) {
            if (IsWildcard(c)) {
                loc.error = ERROR_INVALID_NAME;
                return loc;
            }
        }
    }
    lastComponent = parts.back();
    loc = ResolveParts(parts, parts.size() - 1);
    if (loc.error) return loc;
    if (loc.IsLink() && FollowLinks(loc) != 0) return loc;
    if (!loc.exists || !loc.IsDir()) loc.error = ERROR_PATH_NOT_FOUND;
    return loc;
}

DWORD FollowLinks(Location& loc) {
    if (!loc.mountDir.Valid()) return loc.error = ERROR_PATH_NOT_FOUND;
    Walk walk{loc, loc.mountDir.Get()};
    while (loc.IsLink()) {
        std::vector<std::string> target = loc.folders;
        if (const DWORD e = walk.LinkTarget(loc.dir.Get(), loc.leaf, target)) return loc.error = e;
        std::string leaf;
        if (!target.empty()) {
            leaf = std::move(target.back());
            target.pop_back();
        }
        if (const DWORD e = walk.Restart(target)) return loc.error = e;
        if (!leaf.empty()) {
            if (const DWORD e = SearchPermission(loc.dir.Get())) return loc.error = e;
        }
        loc.leaf = std::move(leaf);
        loc.isMountFolder = loc.leaf.empty();
        RestatLocation(loc);
    }
    return 0;
}

}  // namespace kernel
