// Indexed case-insensitive lookup (see folded_names.h).
#include "kernel/folded_names.h"

#include "kernel/dir_reader.h"
#include "kernel/name_codec.h"

#include <platform/wide.h>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <list>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace kernel {
namespace {

// The index holds at most this many folders and, beyond the folder in use,
// this many names in all.
constexpr size_t kMaxFolders = 64;
constexpr size_t kMaxNames = 400000;

// Identifies a folder by device and inode, so different descriptors of the same folder share one
// cache entry; inode numbers alone repeat across devices.
struct FolderKey {
    uint64_t dev;
    uint64_t ino;
    bool operator<(const FolderKey& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};

struct FolderNames {
    int64_t mtime = 0;
    int64_t ctime = 0;
    size_t count = 0;
    // Every entry of each folded name, in the order the folder listed them.
    std::unordered_map<std::u16string, std::vector<std::string>> byFolded;
    std::list<FolderKey>::iterator age;
};

std::mutex g_mutex;
std::map<FolderKey, FolderNames> g_folders;
std::list<FolderKey> g_ages;  // most recently used first
size_t g_names = 0;
std::atomic<size_t> g_scans{0};

std::u16string Fold(std::u16string_view name) {
    std::u16string folded(name);
    for (auto& c : folded) c = towlower(c);
    return folded;
}

FolderKey KeyOf(const FolderStamp& s) { return FolderKey{s.dev, s.ino}; }

bool Current(const FolderNames& names, const FolderStamp& s) {
    return names.mtime == s.mtime && names.ctime == s.ctime;
}

void Touch(FolderNames& names) { g_ages.splice(g_ages.begin(), g_ages, names.age); }

void Erase(std::map<FolderKey, FolderNames>::iterator it) {
    g_names -= it->second.count;
    g_ages.erase(it->second.age);
    g_folders.erase(it);
}

void AddName(FolderNames& names, std::u16string folded, std::string host) {
    auto& list = names.byFolded[std::move(folded)];
    if (std::find(list.begin(), list.end(), host) != list.end()) return;
    list.push_back(std::move(host));
    ++names.count;
    ++g_names;
}

void RemoveName(FolderNames& names, std::string_view host) {
    const auto it = names.byFolded.find(Fold(HostNameToDevice(host)));
    if (it == names.byFolded.end()) return;
    auto& list = it->second;
    const auto at = std::find(list.begin(), list.end(), host);
    if (at == list.end()) return;
    list.erase(at);
    --names.count;
    --g_names;
    if (list.empty()) names.byFolded.erase(it);
}

// Reads the folder whole into `names`; false when it cannot be read.
bool Scan(int dirfd, FolderNames& names) {
    const int fd = OpenDirForReading(dirfd, "");
    if (fd < 0) return false;
    ++g_scans;
    DirReader reader{UniqueFd(fd)};
    DirEntry entry;
    char16_t name[kMaxHostNameBytes];
    while (reader.Next(entry)) {
        const size_t n = HostNameToDevice(entry.name, name, kMaxHostNameBytes);
        if (n == SIZE_MAX) continue;
        auto& list = names.byFolded[Fold(std::u16string_view(name, n))];
        list.emplace_back(entry.name);
        ++names.count;
    }
    return reader.Error() == 0;
}

// The index of a folder whose stamp was just taken, if it is current.
FolderNames* CurrentIndex(const FolderStamp& s) {
    const auto it = g_folders.find(KeyOf(s));
    if (it == g_folders.end()) return nullptr;
    if (!Current(it->second, s)) {
        Erase(it);
        return nullptr;
    }
    Touch(it->second);
    return &it->second;
}

void Store(const FolderStamp& s, FolderNames names) {
    const FolderKey key = KeyOf(s);
    if (const auto it = g_folders.find(key); it != g_folders.end()) Erase(it);
    while (!g_ages.empty() && (g_folders.size() >= kMaxFolders || g_names + names.count > kMaxNames))
        Erase(g_folders.find(g_ages.back()));
    names.mtime = s.mtime;
    names.ctime = s.ctime;
    g_ages.push_front(key);
    names.age = g_ages.begin();
    g_names += names.count;
    g_folders.emplace(key, std::move(names));
}

// After a change of the device's own: the folder's index, if it was current
// just before the change (`before`, when known), with its stamp moved on to
// `after`.
FolderNames* IndexAfterChange(const FolderStamp* before, const FolderStamp& after) {
    const auto it = g_folders.find(KeyOf(after));
    if (it == g_folders.end()) return nullptr;
    if (before && (KeyOf(*before) < KeyOf(after) || KeyOf(after) < KeyOf(*before) || !Current(it->second, *before))) {
        Erase(it);
        return nullptr;
    }
    it->second.mtime = after.mtime;
    it->second.ctime = after.ctime;
    return &it->second;
}

// Whether a change in the folder of stamp `before` can concern the index:
// a folder the index does not hold needs no call after the change.
bool MayBeIndexed(const FolderStamp* before) {
    if (!before) return true;
    std::lock_guard lock(g_mutex);
    return g_folders.count(KeyOf(*before)) != 0;
}

}  // namespace

FolderStamp StampOf(const struct statx& st) {
    FolderStamp s;
    s.dev = (static_cast<uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
    s.ino = st.stx_ino;
    s.mtime = st.stx_mtime.tv_sec * 1000000000LL + st.stx_mtime.tv_nsec;
    s.ctime = st.stx_ctime.tv_sec * 1000000000LL + st.stx_ctime.tv_nsec;
    return s;
}

bool StampFolder(int dirfd, FolderStamp& stamp) {
    struct statx st;
    if (statx(dirfd, "", AT_EMPTY_PATH, STATX_INO | STATX_MTIME | STATX_CTIME, &st) != 0) return false;
    stamp = StampOf(st);
    return true;
}

std::string LookupFolded(int dirfd, std::u16string_view deviceName, const FolderStamp* given) {
    const std::u16string folded = Fold(deviceName);
    FolderStamp stamp;
    if (given) {
        stamp = *given;
    } else if (!StampFolder(dirfd, stamp)) {
        return {};
    }
    std::lock_guard lock(g_mutex);
    FolderNames* names = CurrentIndex(stamp);
    if (!names) {
        FolderNames read;
        if (!Scan(dirfd, read)) return {};
        Store(stamp, std::move(read));
        names = &g_folders.find(KeyOf(stamp))->second;
    }
    const auto hit = names->byFolded.find(folded);
    return hit == names->byFolded.end() ? std::string() : hit->second.front();
}

void NoteEntryAdded(int dirfd, std::string_view hostName, const FolderStamp* before) {
    if (!MayBeIndexed(before)) return;
    FolderStamp stamp;
    if (!StampFolder(dirfd, stamp)) return;
    std::lock_guard lock(g_mutex);
    if (FolderNames* names = IndexAfterChange(before, stamp))
        AddName(*names, Fold(HostNameToDevice(hostName)), std::string(hostName));
}

void NoteEntryRemoved(int dirfd, std::string_view hostName, const FolderStamp* before) {
    if (!MayBeIndexed(before)) return;
    FolderStamp stamp;
    if (!StampFolder(dirfd, stamp)) return;
    std::lock_guard lock(g_mutex);
    if (FolderNames* names = IndexAfterChange(before, stamp)) RemoveName(*names, hostName);
}

void NoteEntryRenamed(int fromDir, std::string_view fromName, const FolderStamp* fromBefore, int toDir,
                      std::string_view toName, const FolderStamp* toBefore, bool replaced) {
    if (!MayBeIndexed(fromBefore) && !MayBeIndexed(toBefore)) return;
    FolderStamp from, to;
    if (!StampFolder(fromDir, from)) return;
    // One folder may come as two descriptors: it is told by its identity.
    const auto same = [](const FolderStamp& a, const FolderStamp& b) { return a.dev == b.dev && a.ino == b.ino; };
    bool sameFolder = fromDir == toDir || (fromBefore && toBefore && same(*fromBefore, *toBefore));
    if (sameFolder) {
        to = from;
    } else if (!StampFolder(toDir, to)) {
        return;
    } else {
        sameFolder = same(from, to);
    }
    std::lock_guard lock(g_mutex);
    if (FolderNames* names = IndexAfterChange(fromBefore, from)) RemoveName(*names, fromName);
    // The same folder's stamp has moved on already.
    if (FolderNames* names = IndexAfterChange(sameFolder ? nullptr : toBefore, to)) {
        if (!replaced) AddName(*names, Fold(HostNameToDevice(toName)), std::string(toName));
    }
}

bool IsFolderIndexed(const FolderStamp& stamp) { return MayBeIndexed(&stamp); }

size_t FolderScans() { return g_scans.load(); }

}  // namespace kernel
