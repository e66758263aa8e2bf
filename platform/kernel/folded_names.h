// Case-insensitive lookup of names in a host folder, through an index of the
// folder's folded names. Without it every create in a folder of n entries
// reads all n of them, and copying many files into one folder grows with the
// square of their number.
//
// A folder's index is trusted while the folder's modification and change
// times are the ones seen when it was last read or last changed by the
// device; the device's own changes (create, remove, rename) update the one
// name they touch. A change by another program in the same clock tick as
// one of ours can go unseen until the folder changes again. Folders of any
// size are indexed; the least recently used ones leave when the index grows
// past its bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace kernel {

// What tells a folder apart and says whether it changed.
struct FolderStamp {
    uint64_t dev = 0;
    uint64_t ino = 0;
    int64_t mtime = 0;
    int64_t ctime = 0;
};

// One statx of `dirfd`; false when it fails.
bool StampFolder(int dirfd, FolderStamp& stamp);
// The stamp of a statx that asked for at least STATX_INO | STATX_MTIME | STATX_CTIME.
FolderStamp StampOf(const struct statx& st);

// The host spelling of the first entry of `dirfd` whose device name equals
// `deviceName` case-insensitively, or empty. `stamp`, when given, is the
// folder's stamp taken just before (saves the call that takes it).
std::string LookupFolded(int dirfd, std::u16string_view deviceName, const FolderStamp* stamp = nullptr);

// The device created `hostName` in `dirfd`. `before`, when known, is the
// folder's stamp taken before the change: an index that was not current
// then is dropped rather than trusted.
void NoteEntryAdded(int dirfd, std::string_view hostName, const FolderStamp* before = nullptr);
// The device removed `hostName` from `dirfd`.
void NoteEntryRemoved(int dirfd, std::string_view hostName, const FolderStamp* before = nullptr);
// The device renamed `fromName` in `fromDir` to `toName` in `toDir`;
// `replaced` when an entry of that name was there before.
void NoteEntryRenamed(int fromDir, std::string_view fromName, const FolderStamp* fromBefore, int toDir,
                      std::string_view toName, const FolderStamp* toBefore, bool replaced);

// Whether the index holds the folder that `stamp` identifies (its times are
// not compared): a change in a folder it does not hold needs no stamp.
bool IsFolderIndexed(const FolderStamp& stamp);

// How many times a folder was read whole for the index (for tests).
size_t FolderScans();

}  // namespace kernel
