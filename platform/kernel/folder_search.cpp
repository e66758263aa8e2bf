// Folder search: FindFirstFileW / FindNextFileW / FindClose.
#include "kernel/dir_reader.h"
#include "kernel/entry_removal.h"
#include "kernel/error_map.h"
#include "kernel/fault_injection.h"
#include "kernel/file_info.h"
#include "kernel/handle_table.h"
#include "kernel/mount_table.h"
#include "kernel/name_codec.h"
#include "kernel/open_files.h"
#include "kernel/path_resolver.h"
#include "kernel/wildcard.h"

#include <platform/kernel.h>

#include <algorithm>
#include <chrono>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>

namespace kernel {
namespace {

// Answers the Win32 folder search calls from host folders and the mount table. FindFirstFileW
// splits off the last component: without wildcards FindOne looks up that single entry, otherwise a
// FolderSearch gets a DirReader and its first Next fills the caller's data before AddHandle hands
// out a handle. FindNextFileW looks the object up and calls Next again, which reports the host
// folder's entries first and, at the device root, the mounted cards after them. The handle table
// owns the search until FindClose removes it.
constexpr unsigned kStatMask =
    STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME | STATX_INO;

class FolderSearch : public KernelObject {
public:
    static constexpr Kind kKind = Kind::Search;
    FolderSearch() : KernelObject(kKind) {}

    Location folder;                  // the searched folder (dir = the folder itself)
    std::optional<DirReader> reader;  // none for a search of one named entry
    std::u16string pattern;
    bool everything = false;
    bool atRoot = false;
    bool namesOnly = false;
    std::vector<std::u16string> cards;  // cards still to report (root listing)
    size_t nextCard = 0;

    bool Next(WIN32_FIND_DATAW& data);
    bool IsHiddenByCard(std::u16string_view name) const;
    // The listed folder as the folder of an entry to change, with its status
    // as read at most kFolderStatusFor ago.
    const Location& Listed();

private:
    // A change inside the listed folder needs the folder's status for the
    // device's own rules (the owner's search and write bits). Reading it once
    // for a run of changes spares a call per entry; a bit taken away from
    // outside is seen within this time, as for the folders of a path.
    static constexpr std::chrono::milliseconds kFolderStatusFor{100};
    Location listed_;
    std::chrono::steady_clock::time_point listedRead_{};

    bool NextCard(WIN32_FIND_DATAW& data);
    void Fill(const DirEntry& entry, const struct statx& st, WIN32_FIND_DATAW& data);
};

const Location& FolderSearch::Listed() {
    const auto now = std::chrono::steady_clock::now();
    if (!listed_.dir.Valid() || now - listedRead_ > kFolderStatusFor) {
        listed_.SetDir(reader->Shared());  // forgets the status read before
        listedRead_ = now;
    }
    return listed_;
}

bool FolderSearch::IsHiddenByCard(std::u16string_view name) const {
    for (const auto& card : cards) {
        if (EqualFolded(card, name)) return true;
    }
    return false;
}

void FolderSearch::Fill(const DirEntry& entry, const struct statx& st, WIN32_FIND_DATAW& data) {
    const char* name = entry.name.data();  // terminated inside the reader's buffer
    struct statx target {};
    bool haveTarget = false;
    if (S_ISLNK(st.stx_mode)) {
        Location link;
        link.mountDir = folder.mountDir;
        link.SetDir(reader->Shared());
        link.folders = folder.folders;
        if (!folder.leaf.empty()) link.folders.push_back(folder.leaf);
        link.leaf = std::string(entry.name);
        link.exists = true;
        link.st = st;
        if (FollowLinks(link) == 0 && link.exists) {
            target = link.st;
            haveTarget = true;
        }
    }
    const DWORD attributes = AttributesOf(reader->Fd(), name, entry.name, st, haveTarget ? &target : nullptr, false);
    FillFindData(st, haveTarget ? &target : nullptr, attributes, data);
}

// Everything but the name of a names-only record.
void FillNameOnly(bool folder, WIN32_FIND_DATAW& data) {
    data.dwFileAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : 0;
    data.ftCreationTime = data.ftLastAccessTime = data.ftLastWriteTime = FILETIME{};
    data.nFileSizeHigh = data.nFileSizeLow = 0;
    data.dwOID = 0;
}

bool FolderSearch::Next(WIN32_FIND_DATAW& data) {
    if (!reader) return false;
    DirEntry entry;
    while (reader->Next(entry)) {
        const size_t n = HostNameToDevice(entry.name, data.cFileName, MAX_PATH - 1);
        if (n == SIZE_MAX) continue;
        data.cFileName[n] = 0;
        const std::u16string_view name(data.cFileName, n);
        if (!everything && !MatchName(pattern, name)) continue;
        if (atRoot && IsHiddenByCard(name)) continue;
        if (namesOnly && entry.type != DT_LNK && entry.type != DT_UNKNOWN) {
            FillNameOnly(entry.type == DT_DIR, data);
            return true;
        }
        struct statx st;
        if (statx(reader->Fd(), entry.name.data(), AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, kStatMask, &st) != 0)
            continue;  // vanished since the folder was read
        Fill(entry, st, data);
        return true;
    }
    return NextCard(data);
}

bool FolderSearch::NextCard(WIN32_FIND_DATAW& data) {
    while (atRoot && nextCard < cards.size()) {
        // The index moves before the tests below, so a card that is skipped is not tried again.
        const std::u16string& name = cards[nextCard++];
        if (!everything && !MatchName(pattern, name)) continue;
        // The names were copied when the search began; a card removed since then is not found and
        // is passed over.
        const auto card = FindCard(name);
        if (!card) continue;
        struct statx st;
        // With AT_EMPTY_PATH the empty path means the card's open folder itself.
        if (statx(card->dir.Get(), "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, kStatMask, &st) != 0) continue;
        FillFindData(st, nullptr, AttributesOf(card->dir.Get(), "", {}, st, nullptr, true), data);
        const size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
        name.copy(data.cFileName, n);
        data.cFileName[n] = 0;
        return true;
    }
    return false;
}

// The one entry a pattern without wildcards names.
bool FindOne(std::u16string_view path, WIN32_FIND_DATAW& data) {
    Location loc = Resolve(path);
    if (loc.error) return Fail(loc.error);
    if (!loc.exists) return Fail(ERROR_FILE_NOT_FOUND);
    struct statx target;
    bool haveTarget = false;
    const DWORD attributes = LocationAttributes(loc, &target, &haveTarget);
    // target is uninitialised until haveTarget is set, so it is passed on only in that case.
    FillFindData(loc.st, haveTarget ? &target : nullptr, attributes, data);
    std::u16string name;
    // A mounted folder goes by its name in the mount table, not by a host leaf. For the device
    // root, whose mount is negative, the name stays empty and the call fails below.
    if (loc.isMountFolder) {
        if (loc.mount >= 0) {
            if (const auto card = CardAt(static_cast<size_t>(loc.mount))) name = card->name;
        }
    } else {
        name = HostNameToDevice(loc.leaf);
    }
    if (name.empty()) return Fail(ERROR_FILE_NOT_FOUND);  // the device root itself is no entry
    const size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
    name.copy(data.cFileName, n);
    data.cFileName[n] = 0;
    return true;
}

}  // namespace
}  // namespace kernel

using namespace kernel;

namespace kernel {
namespace {

HANDLE FindFirst(LPCWSTR pattern, LPWIN32_FIND_DATAW data, bool namesOnly) {
    if (!pattern || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::u16string last;
    Location folder = ResolveSearchFolder(pattern, last);
    if (folder.error) {
        SetLastError(folder.error);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<FolderSearch>();
    if (!HasWildcards(last)) {
        if (!FindOne(pattern, *data)) return INVALID_HANDLE_VALUE;
        return AddHandle(std::move(search));
    }
    // The device enforces the owner's read and search permission itself, so
    // an unreadable folder behaves the same when the host user is root.
    if ((folder.st.stx_mode & (S_IRUSR | S_IXUSR)) != (S_IRUSR | S_IXUSR)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    const int fd = OpenDirForReading(folder.dir.Get(), folder.LeafName());
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno, true));
        return INVALID_HANDLE_VALUE;
    }
    search->reader.emplace(UniqueFd(fd));
    search->pattern = std::move(last);
    search->everything = MatchesEverything(search->pattern);
    search->atRoot = folder.isMountFolder && folder.mount < 0;
    search->namesOnly = namesOnly;
    if (search->atRoot) search->cards = CardNames();
    folder.dir.Reset();  // the reader's descriptor stands for the folder now
    search->folder = std::move(folder);
    if (!search->Next(*data)) {
        const int err = search->reader->Error();
        SetLastError(err ? ErrorFromErrno(err) : ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return AddHandle(std::move(search));
}

}  // namespace
}  // namespace kernel

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
    if (FaultDue("FindFirstFileW")) return INVALID_HANDLE_VALUE;
    return FindFirst(pattern, data, false);
}

HANDLE FindFirstFileExW(LPCWSTR pattern, FINDEX_INFO_LEVELS level, LPVOID data, FINDEX_SEARCH_OPS op, LPVOID filter,
                        DWORD flags) {
    // One fault name for both: callers that switch between them keep their fault runs.
    if (FaultDue("FindFirstFileW")) return INVALID_HANDLE_VALUE;
    if (level != FindExInfoStandard || op != FindExSearchNameMatch || filter || (flags & ~FIND_FIRST_EX_NAMES_ONLY)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    return FindFirst(pattern, static_cast<LPWIN32_FIND_DATAW>(data), flags & FIND_FIRST_EX_NAMES_ONLY);
}

BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW data) {
    if (FaultDue("FindNextFileW")) return FALSE;
    // Only objects of Kind::Search match, so a CardSearch handle is refused here although
    // FindClose accepts it.
    auto* search = Lookup<FolderSearch>(handle);
    if (!search) return Fail(ERROR_INVALID_HANDLE);
    if (!data) return Fail(ERROR_INVALID_PARAMETER);
    if (search->Next(*data)) return TRUE;
    // A folder removed while it is listed simply has no more entries.
    const int err = search->reader ? search->reader->Error() : 0;
    return Fail(err && err != ENOENT ? ErrorFromErrno(err) : ERROR_NO_MORE_FILES);
}

namespace kernel {
namespace {

// The entry `name` of the folder a search lists, for a change there.
bool LocateFound(HANDLE handle, LPCWSTR name, Location& loc) {
    auto* search = Lookup<FolderSearch>(handle);
    if (!search) return Fail(ERROR_INVALID_HANDLE);
    if (!name || !search->reader) return Fail(ERROR_INVALID_PARAMETER);
    // A card's name in the root's listing is its mount folder.
    if (search->atRoot && search->IsHiddenByCard(name)) return Fail(ERROR_ACCESS_DENIED);
    const Location& listed = search->Listed();
    // The folded-name index is kept by stamps taken just before each change:
    // a folder it holds gets its status read afresh.
    const struct statx* known = listed.DirStat();
    Location fresh;
    if (known && IsFolderIndexed(StampOf(*known))) fresh.SetDir(search->reader->Shared());
    loc = LocateInFolder(search->folder, fresh.dir.Valid() ? fresh : listed, name);
    if (loc.error) return Fail(loc.error);
    if (!loc.exists) return Fail(ERROR_FILE_NOT_FOUND);
    return true;
}

}  // namespace
}  // namespace kernel

BOOL DeleteFoundFileW(HANDLE search, LPCWSTR name) {
    if (FaultDue("DeleteFileW")) return FALSE;
    Location loc;
    if (!LocateFound(search, name, loc)) return FALSE;
    return DeleteLocatedFile(loc);
}

HANDLE OpenFoundFileW(HANDLE handle, LPCWSTR name, DWORD access, DWORD share) {
    if (FaultDue("CreateFileW")) return INVALID_HANDLE_VALUE;
    auto* search = Lookup<FolderSearch>(handle);
    const DWORD refusal = !search                                          ? ERROR_INVALID_HANDLE
                          : !name || !search->reader                       ? ERROR_INVALID_PARAMETER
                          : search->atRoot && search->IsHiddenByCard(name) ? ERROR_ACCESS_DENIED
                                                                           : 0;
    if (refusal) {
        SetLastError(refusal);
        return INVALID_HANDLE_VALUE;
    }
    return OpenFileInFolder(search->folder, search->reader->Shared(), name, access, share);
}

BOOL RemoveFoundDirectoryW(HANDLE search, LPCWSTR name) {
    if (FaultDue("RemoveDirectoryW")) return FALSE;
    Location loc;
    if (!LocateFound(search, name, loc)) return FALSE;
    return RemoveLocatedFolder(loc);
}

BOOL FindClose(HANDLE handle) {
    if (FaultDue("FindClose")) return FALSE;
    // A call with the wrong kind leaves the object in the table, so the two kinds can be tried in
    // turn.
    if (CloseKernelHandle(handle, KernelObject::Kind::Search) ||
        CloseKernelHandle(handle, KernelObject::Kind::CardSearch))
        return TRUE;
    return Fail(ERROR_INVALID_HANDLE);
}
