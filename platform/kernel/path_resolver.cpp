// Device path resolution below a mount (see path_resolver.h).
#include "kernel/path_resolver.h"

#include "kernel/error_map.h"
#include "kernel/folded_names.h"
#include "kernel/mount_table.h"
#include "kernel/name_codec.h"

#include <platform/kernel.h>
#include <platform/wide.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <linux/openat2.h>
#include <list>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <tuple>
#include <unistd.h>

namespace kernel {
namespace {

// The count applies to one Walk object, so links met while re-entering a target's folders use up
// the same allowance as the first link.
constexpr int kMaxLinks = 40;

// Moves one Location through its mount. It borrows loc and mountFd, so both must outlive it.
// Enter, LinkTarget and Restart call each other when a folder turns out to be a link; the shared
// links counter is what ends that recursion.
struct Walk {
    Location& loc;
    int mountFd;
    int links = 0;

    DWORD Restart(const std::vector<std::string>& folders);
    DWORD Enter(std::string name, std::u16string_view deviceName);
    DWORD LinkTarget(int dirfd, const std::string& name, std::vector<std::string>& components);
};

// The device enforces the owner's search permission itself, so a folder
// without it hides what is inside also when the host user is root. Any
// other user's lookups are already refused by the host at the folder, so
// the check costs a call only for root.
bool Privileged() {
    static const bool privileged = geteuid() == 0;
    return privileged;
}

DWORD SearchPermission(int dirfd) {
    if (!Privileged()) return 0;
    struct stat st;
    if (fstat(dirfd, &st) != 0) return ErrorFromErrno(errno);
    return (st.st_mode & S_IXUSR) ? 0 : ERROR_ACCESS_DENIED;
}

// The search permission of a resolved location's own folder, from the
// folder's status that later steps read anyway.
DWORD SearchPermission(const Location& loc) {
    if (!Privileged()) return 0;
    const struct statx* st = loc.DirStat();
    if (!st) return ErrorFromErrno(errno);
    return (st->stx_mode & S_IXUSR) ? 0 : ERROR_ACCESS_DENIED;
}

// Folders (by identity) whose every folder above, up to the mount, was
// seen to carry the owner's search bit: a path opened in one call to such a
// folder needs no call per component for the rule. Bounded, least recently
// used out, and each entry is trusted for a short while only: a search bit
// taken away from outside above a known folder is seen within that time.
// A folder is told by its identity and birth time, so that a new folder
// that reuses a number is not taken for an old one.
class SearchableFolders {
public:
    using Key = std::tuple<uint64_t, uint64_t, int64_t, uint32_t>;
    static std::optional<Key> KeyOf(const struct statx& st) {
        if (!(st.stx_mask & STATX_BTIME)) return std::nullopt;
        return Key{(static_cast<uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor, st.stx_ino, st.stx_btime.tv_sec,
                   st.stx_btime.tv_nsec};
    }
    bool Contains(const Key& key) {
        std::lock_guard lock(mutex_);
        const auto it = folders_.find(key);
        if (it == folders_.end()) return false;
        if (Now() - it->second.seen > kTrustedFor) {
            ages_.erase(it->second.age);
            folders_.erase(it);
            return false;
        }
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return true;
    }
    void Add(const Key& key) {
        std::lock_guard lock(mutex_);
        if (folders_.count(key)) return;
        if (folders_.size() >= kMax) {
            folders_.erase(ages_.back());
            ages_.pop_back();
        }
        ages_.push_front(key);
        folders_.emplace(key, Entry{ages_.begin(), Now()});
    }

private:
    struct Entry {
        std::list<Key>::iterator age;
        std::chrono::steady_clock::time_point seen;
    };
    static std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }
    static constexpr size_t kMax = 256;
    static constexpr std::chrono::seconds kTrustedFor{2};
    std::mutex mutex_;
    std::list<Key> ages_;
    std::map<Key, Entry> folders_;
};

SearchableFolders g_searchable;

// Opens the folder `folders` names below the mount in one call, refusing
// links on the way and anything outside the mount. False when that does not
// apply (a missing name, a link, no such call on the host...): the caller
// then walks. For root, every folder above must carry the search bit.
bool OpenBeneath(Location& loc, const std::vector<std::string>& folders) {
    static bool unavailable = false;
    if (unavailable) return false;
    std::string path;
    for (const auto& name : folders) {
        if (!path.empty()) path += '/';
        path += name;
    }
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = syscall(SYS_openat2, loc.mountDir.Get(), path.c_str(), &how, sizeof how);
    if (fd < 0) {
        if (errno == ENOSYS || errno == EPERM) unavailable = true;
        return false;
    }
    loc.SetDir(SharedFd(UniqueFd(static_cast<int>(fd))));
    if (Privileged()) {
        const struct statx* st = loc.DirStat();
        if (!st) return false;
        const auto key = SearchableFolders::KeyOf(*st);
        if (!key || !g_searchable.Contains(*key)) {
            // Each folder above, from the mount down: one call each, once.
            std::string prefix;
            for (size_t i = 0; i < folders.size(); ++i) {
                struct statx above;
                const char* name = i == 0 ? "" : prefix.c_str();
                if (statx(loc.mountDir.Get(), name, (i == 0 ? AT_EMPTY_PATH : 0) | AT_SYMLINK_NOFOLLOW, STATX_MODE,
                          &above) != 0 ||
                    !(above.stx_mode & S_IXUSR))
                    return false;
                if (!prefix.empty()) prefix += '/';
                prefix += folders[i];
            }
            if (key) g_searchable.Add(*key);
        }
    }
    loc.folders = folders;
    return true;
}

bool Stat(int dirfd, const char* name, struct statx& st) {
    // An empty name asks about dirfd itself. This is how a Location with an empty leaf, such as a
    // mount folder, is examined.
    const int flags = name[0] ? AT_SYMLINK_NOFOLLOW : AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW;
    return statx(
               dirfd, name, flags | AT_STATX_SYNC_AS_STAT,
               STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_CTIME | STATX_BTIME | STATX_INO,
               &st) == 0;
}

// The link's target as host components from the mount folder, or an error
// for targets that would leave the mount.
DWORD Walk::LinkTarget(int dirfd, const std::string& name, std::vector<std::string>& components) {
    // Counting before the test lets 40 links pass and refuses the next one. A loop such as a -> b
    // -> a also ends here.
    if (++links > kMaxLinks) return ERROR_CANT_RESOLVE_FILENAME;
    char buffer[4096];
    const ssize_t n = readlinkat(dirfd, name.c_str(), buffer, sizeof buffer);
    if (n < 0) return ErrorFromErrno(errno, true);
    // readlinkat cuts a long target silently, so a result that fills the buffer may be incomplete
    // and is refused. Refusing an empty target also keeps the read of target[0] below in range.
    if (n == 0 || static_cast<size_t>(n) >= sizeof buffer) return ERROR_CANT_RESOLVE_FILENAME;
    const std::string_view target(buffer, static_cast<size_t>(n));
    if (target[0] == '/') return ERROR_ACCESS_DENIED;
    size_t start = 0;
    // On entry components holds the folders that lead to the link, and the target is applied to
    // them as text: with folders {a, b}, the target "../c" gives {a, c}. Empty parts, as in "c//d"
    // or "c/", are skipped.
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
    loc.SetDir(loc.mountDir);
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
            loc.SetDir(SharedFd(UniqueFd(fd)));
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

// The entry `host` (device name `deviceName`) of loc's folder: the search
// permission rule, then the exact name, then one in another case.
void LocateLeaf(Location& loc, std::u16string_view deviceName, const std::string& host, bool forCreate) {
    if (const DWORD e = SearchPermission(loc)) {
        loc.error = e;
        return;
    }
    loc.leaf = host;
    loc.givenLeaf = host;
    const auto folded = [&]() {
        const struct statx* dir = loc.DirStat();
        FolderStamp stamp;
        if (dir) stamp = StampOf(*dir);
        return LookupFolded(loc.dir.Get(), deviceName, dir ? &stamp : nullptr);
    };
    std::string found;
    if (forCreate) {
        // No entry of the name in any case: the exclusive create itself
        // answers for the exact name.
        found = folded();
        if (found.empty()) {
            loc.leafUnlooked = true;
            return;
        }
    }
    // The exact name first, then one in another case.
    RestatLocation(loc);
    if (loc.exists) return;
    if (errno != ENOENT) {
        loc.error = ErrorFromErrno(errno, true);
        return;
    }
    if (!forCreate) found = folded();
    if (!found.empty() && found != host) {
        loc.leaf = std::move(found);
        RestatLocation(loc);
    }
}

Location ResolveParts(const std::vector<std::u16string_view>& parts, size_t count, bool forCreate = false) {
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
    // A card whose folder is gone, or is now another medium, is a removed card.
    if (!mount->dir.Valid()) {
        loc.error = ERROR_PATH_NOT_FOUND;
        return loc;
    }
    loc.mount = mount->index;
    loc.mountDir = std::move(mount->dir);
    if (first == count) {
        loc.SetDir(loc.mountDir);
        if (!loc.dir.Valid()) {
            loc.error = ErrorFromErrno(errno);
            return loc;
        }
        loc.isMountFolder = true;
        RestatLocation(loc);
        if (!loc.exists) loc.error = ERROR_PATH_NOT_FOUND;
        return loc;
    }
    std::vector<std::string> hostFolders;
    std::string host;
    for (size_t i = first; i + 1 < count; ++i) {
        if (!DeviceNameToHost(parts[i], host)) {
            loc.error = ERROR_INVALID_NAME;
            return loc;
        }
        hostFolders.push_back(host);
    }
    if (!DeviceNameToHost(parts[count - 1], host)) {
        loc.error = ERROR_INVALID_NAME;
        return loc;
    }
    if (hostFolders.empty()) {
        loc.SetDir(loc.mountDir);
    } else if (!OpenBeneath(loc, hostFolders)) {
        loc.SetDir(loc.mountDir);
        if (!loc.dir.Valid()) {
            loc.error = ErrorFromErrno(errno);
            return loc;
        }
        loc.folders.clear();
        Walk walk{loc, loc.mountDir.Get()};
        for (size_t i = first; i + 1 < count; ++i) {
            if (const DWORD e = walk.Enter(hostFolders[i - first], parts[i])) {
                loc.error = e;
                return loc;
            }
        }
    }
    LocateLeaf(loc, parts[count - 1], host, forCreate);
    // The place of a card that is out is the card's, not the root's.
    if (!loc.exists && !loc.error && first == 0 && count == 1 && IsAbsentCard(parts[0]))
        loc.error = ERROR_PATH_NOT_FOUND;
    return loc;
}

}  // namespace

// loc.st is meaningful only while exists is true, which is why IsLink and IsDir test exists first.
void RestatLocation(Location& loc) { loc.exists = Stat(loc.dir.Get(), loc.leaf.c_str(), loc.st); }

const struct statx* Location::DirStat() const {
    if (dirStatState_ == 0) {
        const bool ok =
            statx(dir.Get(), "", AT_EMPTY_PATH,
                  STATX_TYPE | STATX_MODE | STATX_INO | STATX_MTIME | STATX_CTIME | STATX_BTIME, &dirSt_) == 0;
        dirStatState_ = ok ? 1 : -1;
        if (ok) dirStamp_ = StampOf(dirSt_);
    }
    return dirStatState_ > 0 ? &dirSt_ : nullptr;
}

DWORD FolderSearchable(const Location& loc) { return SearchPermission(loc); }

bool FolderWritable(const Location& loc) {
    const struct statx* st = loc.DirStat();
    return st && (st->stx_mode & S_IWUSR);
}

// Compares unit by unit with the simple case table, so names of different length never match.
bool EqualFolded(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && towlower(a[i]) != towlower(b[i])) return false;
    }
    return true;
}

std::string FindFolded(int dirfd, std::u16string_view deviceName) { return LookupFolded(dirfd, deviceName); }

namespace {

Location ResolvePath(std::u16string_view path, bool forCreate) {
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
    return ResolveParts(parts, parts.size(), forCreate);
}

}  // namespace

Location Resolve(std::u16string_view path) { return ResolvePath(path, false); }

Location LocateInFolder(const Location& folder, const Location& listed, std::u16string_view name) {
    Location loc;
    loc.mount = folder.mount;
    loc.mountDir = folder.mountDir;
    loc.ShareDir(listed);
    loc.folders = folder.folders;
    if (!folder.leaf.empty()) loc.folders.push_back(folder.leaf);
    std::string host;
    if (name.empty() || name == u"." || name == u".." || name.find(u'\\') != std::u16string_view::npos ||
        !DeviceNameToHost(name, host)) {
        loc.error = ERROR_INVALID_NAME;
        return loc;
    }
    LocateLeaf(loc, name, host, false);
    return loc;
}

Location ResolveForCreate(std::u16string_view path) { return ResolvePath(path, true); }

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
    // Set before the folder is resolved, so it is filled even if that fails. For a\b\*.txt the
    // folder is a\b and this is *.txt.
    lastComponent = parts.back();
    loc = ResolveParts(parts, parts.size() - 1);
    if (loc.error) return loc;
    // FollowLinks has already stored its code in loc.error.
    if (loc.IsLink() && FollowLinks(loc) != 0) return loc;
    if (!loc.exists || !loc.IsDir()) loc.error = ERROR_PATH_NOT_FOUND;
    return loc;
}

DWORD FollowLinks(Location& loc) {
    if (!loc.mountDir.Valid()) return loc.error = ERROR_PATH_NOT_FOUND;
    Walk walk{loc, loc.mountDir.Get()};
    // IsLink is false for a missing entry, so a dangling link ends the loop with success and
    // exists false.
    while (loc.IsLink()) {
        std::vector<std::string> target = loc.folders;
        if (const DWORD e = walk.LinkTarget(loc.dir.Get(), loc.leaf, target)) return loc.error = e;
        // An empty target means the link leads to the mount folder itself, as "." does for a link
        // directly inside it. leaf then stays empty.
        std::string leaf;
        if (!target.empty()) {
            leaf = std::move(target.back());
            target.pop_back();
        }
        if (const DWORD e = walk.Restart(target)) return loc.error = e;
        // With an empty leaf nothing is looked up inside dir, so no search permission is needed.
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
