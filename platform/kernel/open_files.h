// Open device files: the handle object and the table of open files that
// sharing and deletion checks consult.
#pragma once

#include "kernel/handle_table.h"
#include "kernel/unique_fd.h"

#include <platform/types.h>

#include <cstdint>
#include <string_view>
#include <sys/stat.h>

namespace kernel {

class OpenFile : public KernelObject {
public:
    static constexpr Kind kKind = Kind::File;
    // `opened` is the file's status read right after it was opened.
    OpenFile(UniqueFd fd, DWORD access, DWORD share, const struct statx& opened);
    ~OpenFile() override;

    int Fd() const { return fd_.Get(); }
    DWORD Access() const { return access_; }
    uint64_t VolumeId() const { return dev_; }

    // Size and times as at opening, when nothing on the device can have
    // changed them since: a handle that only reads and lets no one write.
    const struct statx* Unchanged() const { return unchanged_ ? &opened_ : nullptr; }

    // The position of the next read or write. The in-kernel copy step works
    // at explicit offsets and leaves the host descriptor's own position
    // behind; the calls that use that position bring it up first (SyncPosition).
    int64_t position = 0;
    bool hostPositionBehind = false;
    // Data runs without a hole from `position` up to here (-1: not known).
    int64_t dataEnd = -1;
    // Brings the host descriptor's position to `position`; false (errno set)
    // when the host refuses.
    bool SyncPosition();
    // Made without a name (CreateUnnamedFileW) and not yet given one.
    bool unnamed = false;
    // The status read at opening, the first time it is asked for on a
    // handle that no one on the device may write through (the identity of
    // the version opened); null afterwards, for other handles, or when that
    // status lacks the times or the size.
    const struct statx* TakeOpenedStatus();

private:
    UniqueFd fd_;
    DWORD access_;
    DWORD share_;
    uint64_t dev_;
    uint64_t ino_;
    struct statx opened_;
    bool unchanged_;
    bool openedTaken_ = false;

    friend DWORD CheckSharing(uint64_t dev, uint64_t ino, DWORD access, DWORD share);
    friend bool IsOpen(uint64_t dev, uint64_t ino);
};

// ERROR_SHARING_VIOLATION when an open handle of the file and a new open
// with `access`/`share` exclude each other, else 0.
DWORD CheckSharing(uint64_t dev, uint64_t ino, DWORD access, DWORD share);
// Whether any handle has the file open (it may then not be deleted or moved).
bool IsOpen(uint64_t dev, uint64_t ino);

struct Location;
// Opens the existing file `loc` names (links followed inside the mount) as
// CreateFileW with OPEN_EXISTING does; INVALID_HANDLE_VALUE with the last
// error set.
HANDLE OpenLocatedFile(Location& loc, DWORD access, DWORD share);
// The same for the entry `name` (one device name) of an open folder, as
// LocateInFolder finds it: `folder` is the folder's own location, `dir` a
// descriptor of it.
HANDLE OpenFileInFolder(const Location& folder, const SharedFd& dir, std::u16string_view name, DWORD access,
                        DWORD share);

inline uint64_t DeviceId(uint32_t major, uint32_t minor) { return (static_cast<uint64_t>(major) << 32) | minor; }

}  // namespace kernel
