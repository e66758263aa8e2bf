// Cached case-insensitive lookup (see folded_names.h).
#include "kernel/folded_names.h"

#include "kernel/dir_reader.h"
#include "kernel/name_codec.h"

#include <platform/wide.h>

#include <cstdint>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

namespace kernel {
namespace {

// Folders with fewer entries are simply read again: that is cheap.
constexpr size_t kCacheFrom = 256;
constexpr size_t kMaxFolders = 16;

// Identifies a folder by device and inode, so different descriptors of the same folder share one
// cache entry; inode numbers alone repeat across devices.
struct FolderKey {
    uint64_t dev;
    uint64_t ino;
    bool operator<(const FolderKey& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};

struct FolderNames {
    int64_t mtime = 0;
    std::unordered_map<std::u16string, std::string> byFolded;  // first entry of each folded name
};

// Guards g_folders. It is not held while a folder is read, so two threads may scan the same
// folder, and the later store wins.
std::mutex g_mutex;
std::map<FolderKey, FolderNames> g_folders;

std::u16string Fold(std::u16string_view name) {
    std::u16string folded(name);
    for (auto& c : folded) c = towlower(c);
    return folded;
}

bool StatFolder(int dirfd, FolderKey& key, int64_t& mtime) {
    struct statx st;
    if (statx(dirfd, "", AT_EMPTY_PATH, STATX_INO | STATX_MTIME, &st) != 0) return false;
    key = FolderKey{(static_cast<uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor, st.stx_ino};
    // Kept in nanoseconds, so that changes within the same second can still be told apart.
    mtime = st.stx_mtime.tv_sec * 1000000000LL + st.stx_mtime.tv_nsec;
    return true;
}

// Reads the folder; returns the match and, for a large folder, all names.
std::string Scan(int dirfd, const std::u16string& folded, FolderNames* all) {
    const int fd = OpenDirForReading(dirfd, "");
    if (fd < 0) return {};
    DirReader reader{UniqueFd(fd)};
    DirEntry entry;
    char16_t name[kMaxHostNameBytes];
    std::string match;
    while (reader.Next(entry)) {
        const size_t n = HostNameToDevice(entry.name, name, kMaxHostNameBytes);
        // Names with no device form are skipped and can never match.
        if (n == SIZE_MAX) continue;
        std::u16string f = Fold(std::u16string_view(name, n));
        if (match.empty() && f == folded) match = entry.name;
        // emplace keeps the first entry of a folded name, the same one that match picks. The scan
        // therefore runs to the end even after a match.
        if (all) all->byFolded.emplace(std::move(f), std::string(entry.name));
    }
    return match;
}

}  // namespace

std::string LookupFolded(int dirfd, std::u16string_view deviceName) {
    const std::u16string folded = Fold(deviceName);
    FolderKey key;
    int64_t mtime;
    if (!StatFolder(dirfd, key, mtime)) return Scan(dirfd, folded, nullptr);
    {
        std::lock_guard lock(g_mutex);
        const auto it = g_folders.find(key);
        if (it != g_folders.end() && it->second.mtime == mtime) {
            const auto hit = it->second.byFolded.find(folded);
            // A miss in a current cache is a full answer too: creating a new name in a large
            // folder needs no read.
            return hit == it->second.byFolded.end() ? std::string() : hit->second;
        }
    }
    FolderNames names;
    // This time was taken before the scan, so a change made during it leaves an older time here
    // and the next lookup reads again.
    names.mtime = mtime;
    std::string match = Scan(dirfd, folded, &names);
    if (names.byFolded.size() >= kCacheFrom) {
        std::lock_guard lock(g_mutex);
        // A full cache is dropped whole when a new folder arrives; refreshing a folder already
        // held evicts nothing.
        if (g_folders.size() >= kMaxFolders && !g_folders.count(key)) g_folders.clear();
        g_folders[key] = std::move(names);
    }
    return match;
}

void NoteEntryAdded(int dirfd, std::string_view hostName) {
    FolderKey key;
    int64_t mtime;
    if (!StatFolder(dirfd, key, mtime)) return;
    std::lock_guard lock(g_mutex);
    const auto it = g_folders.find(key);
    // Uncached folders stay uncached here; only a lookup's full scan may create an entry, since a
    // partial list would give false misses.
    if (it == g_folders.end()) return;
    it->second.byFolded.emplace(Fold(HostNameToDevice(hostName)), std::string(hostName));
    // Adopting the folder's new time keeps the cache valid after our own create; otherwise the
    // next lookup would read the whole folder again.
    it->second.mtime = mtime;
}

void NoteEntryRemoved(int dirfd, std::string_view) {
    // Another entry of the same folded name may remain, and removals need no
    // lookup before them: the folder is read again when a lookup misses.
    FolderKey key;
    int64_t mtime;
    if (!StatFolder(dirfd, key, mtime)) return;
    std::lock_guard lock(g_mutex);
    // Drops the folder's whole list, so the next lookup scans it; does nothing when the folder was
    // not cached.
    g_folders.erase(key);
}

}  // namespace kernel
