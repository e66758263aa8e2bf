// Open files: CreateFileW, ReadFile, WriteFile and the calls on file handles.
#include "kernel/attribute_store.h"
#include "kernel/error_map.h"
#include "kernel/fault_injection.h"
#include "kernel/file_time.h"
#include "kernel/folded_names.h"
#include "kernel/name_codec.h"
#include "kernel/open_files.h"
#include "kernel/path_resolver.h"

#include <platform/kernel.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kernel {
namespace {

// Everything a handle keeps about its file from the moment of opening. STATX_BLOCKS is needed for
// the hole check in HandleOfOpened, and STATX_BTIME for the creation time.
constexpr unsigned kStatMask = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_CTIME |
                               STATX_BTIME | STATX_INO | STATX_BLOCKS;

HANDLE FailHandle(DWORD code) {
    SetLastError(code);
    return INVALID_HANDLE_VALUE;
}

// Access without GENERIC_READ or GENERIC_WRITE gives O_PATH, a descriptor that can be asked for
// status but cannot read or write.
int OpenFlags(DWORD access) {
    if ((access & GENERIC_READ) && (access & GENERIC_WRITE)) return O_RDWR;
    if (access & GENERIC_WRITE) return O_WRONLY;
    if (access & GENERIC_READ) return O_RDONLY;
    return O_PATH;
}

// Ownership of the descriptor passes to the OpenFile and with it to the handle table, so `fd` is
// empty afterwards.
HANDLE MakeHandle(UniqueFd fd, DWORD access, DWORD share, const struct statx& st) {
    return AddHandle(std::make_unique<OpenFile>(std::move(fd), access, share, st));
}

// Asks about the descriptor and not a name, so the answer concerns the file really opened even if
// its name has since been given to another.
bool StatOpen(int fd, struct statx& st) {
    return statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, kStatMask, &st) == 0;
}

// Files this large are mostly read front to back (copies, text search): ask
// for the larger read-ahead. Smaller ones are read in a step or two anyway.
constexpr uint64_t kSequentialFrom = 1 << 20;

// Declared early because OpenExisting uses it before its definition.
HANDLE HandleOfOpened(UniqueFd fd, DWORD access, DWORD share, const struct statx& st);

// Opens an existing regular file (links already followed).
HANDLE OpenExisting(Location& loc, DWORD access, DWORD share, bool truncate) {
    const mode_t mode = loc.st.stx_mode;
    if (S_ISDIR(mode)) return FailHandle(ERROR_ACCESS_DENIED);
    // Special files never block a caller: they are not opened at all.
    if (!S_ISREG(mode)) return FailHandle(ERROR_ACCESS_DENIED);
    // The device enforces the owner's permissions itself, also for root.
    if ((access & GENERIC_WRITE) && !(mode & S_IWUSR)) return FailHandle(ERROR_ACCESS_DENIED);
    if ((access & GENERIC_READ) && !(mode & S_IRUSR)) return FailHandle(ERROR_ACCESS_DENIED);
    // Sharing is settled before the open, since O_TRUNC below empties the file as part of opening
    // it. A conflict therefore leaves the contents untouched.
    if (const DWORD e =
            CheckSharing(DeviceId(loc.st.stx_dev_major, loc.st.stx_dev_minor), loc.st.stx_ino, access, share))
        return FailHandle(e);
    // O_NONBLOCK keeps an entry replaced by a FIFO meanwhile from blocking
    // the open; on the regular file that is checked next it changes nothing.
    int flags = OpenFlags(access) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    // Truncation is dropped silently without GENERIC_WRITE; CreateFileW deals with that case
    // before it calls here.
    if (truncate && (access & GENERIC_WRITE)) flags |= O_TRUNC;
    UniqueFd fd(openat(loc.dir.Get(), loc.LeafName(), flags));
    if (!fd.Valid()) return FailHandle(ErrorFromErrno(errno));
    struct statx st;
    // loc.st describes what was there when the name was looked up. The opened descriptor is asked
    // again, because the entry may have been replaced in between.
    if (!StatOpen(fd.Get(), st) || !S_ISREG(st.stx_mode)) return FailHandle(ERROR_ACCESS_DENIED);
    return HandleOfOpened(std::move(fd), access, share, st);
}

// The handle of a regular file just opened, with its status `st`.
HANDLE HandleOfOpened(UniqueFd fd, DWORD access, DWORD share, const struct statx& st) {
    if ((access & GENERIC_READ) && st.stx_size >= kSequentialFrom) posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    // The descriptor is moved into the handle here, so the steps after this reach the file through
    // Lookup. For the hole check, 16 blocks of 512 bytes are 8192, which covers a size of 5000,
    // and dataEnd becomes 5000.
    HANDLE h = MakeHandle(std::move(fd), access, share, st);
    // A file whose blocks cover its size has no hole to look for; one that
    // no one can write meanwhile keeps it so.
    if (auto* file = Lookup<OpenFile>(h);
        file && file->Unchanged() && (st.stx_mask & STATX_BLOCKS) && st.stx_blocks * 512 >= st.stx_size)
        file->dataEnd = static_cast<int64_t>(st.stx_size);
    return h;
}

// Makes the entry `loc` names. `unlooked` when the exact name was not looked
// at (ResolveForCreate): the exclusive create answers for it.
HANDLE CreateNew(Location& loc, DWORD access, DWORD share, DWORD attributes, bool unlooked = false) {
    if (!FolderWritable(loc)) {
        // With `unlooked` the name may exist without `loc` saying so. Looking again lets an
        // existing name report ERROR_FILE_EXISTS and not the folder's lack of write permission.
        if (unlooked) RestatLocation(loc);
        return FailHandle(unlooked && loc.exists ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
    }
    // O_PATH would make the host ignore O_CREAT, so a handle without read or write access is
    // created with O_RDONLY. O_EXCL guarantees that this call made the file, and it also refuses a
    // link under that name.
    const int flags =
        (OpenFlags(access) == O_PATH ? O_RDONLY : OpenFlags(access)) | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    UniqueFd fd(openat(loc.dir.Get(), loc.LeafName(), flags, 0666));
    // For a name that was looked up and found free, EEXIST means it appeared since, and it maps to
    // ERROR_ALREADY_EXISTS instead.
    if (!fd.Valid()) return FailHandle(unlooked && errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromNameErrno(errno));
    // Comes before the status call, because the entry exists from here on even if that call fails.
    NoteEntryAdded(loc.dir.Get(), loc.leaf, loc.StampBefore());
    struct statx st;
    if (!StatOpen(fd.Get(), st)) return FailHandle(ErrorFromErrno(errno));
    // A new file reads as archive without anything stored; only other bits
    // need writing.
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) {
        // The descriptor is already open, so making the file read-only does not stop this handle
        // from writing to it.
        ApplyAttributes(fd.Get(), st, loc.leaf[0] == '.', attributes | FILE_ATTRIBUTE_ARCHIVE);
        // Read again so that the handle keeps the status as it is after the attribute change.
        StatOpen(fd.Get(), st);
    }
    return MakeHandle(std::move(fd), access, share, st);
}

}  // namespace

// Opens only what exists and never creates or truncates. `exists` is tested after FollowLinks, so
// a link whose target is missing ends as ERROR_FILE_NOT_FOUND.
HANDLE OpenLocatedFile(Location& loc, DWORD access, DWORD share) {
    if (loc.error) return FailHandle(loc.error);
    if (loc.isMountFolder) return FailHandle(ERROR_ACCESS_DENIED);
    if (loc.IsLink()) {
        if (const DWORD e = FollowLinks(loc)) return FailHandle(e);
    }
    if (!loc.exists) return FailHandle(ERROR_FILE_NOT_FOUND);
    return OpenExisting(loc, access, share, false);
}

// Tries a direct open by exact name and falls back to LocateInFolder. Both ways make the same
// type, permission and sharing checks, so the shortcut may only differ in speed and not in the
// result.
HANDLE OpenFileInFolder(const Location& folder, const SharedFd& dir, std::u16string_view name, DWORD access,
                        DWORD share) {
    std::string host;
    // A file to read under its exact name, which is not a link, opens at
    // once and is checked through its descriptor; anything else (a link, a
    // name in another case, a name that needs checking) is located first.
    if (access == GENERIC_READ && !name.empty() && name != u"." && name != u".." &&
        name.find(u'\\') == std::u16string_view::npos && DeviceNameToHost(name, host)) {
        // Carries nothing but the folder descriptor, which FolderSearchable needs; the direct
        // openat would otherwise skip the device's own check on the folder.
        Location here;
        here.SetDir(dir);
        if (const DWORD e = FolderSearchable(here)) return FailHandle(e);
        UniqueFd fd(openat(dir.Get(), host.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (fd.Valid()) {
            struct statx st;
            if (!StatOpen(fd.Get(), st) || !S_ISREG(st.stx_mode) || !(st.stx_mode & S_IRUSR))
                return FailHandle(ERROR_ACCESS_DENIED);
            // The sharing check can follow the open here, unlike in OpenExisting, because a
            // read-only open without O_TRUNC changes nothing. On a conflict UniqueFd closes the
            // descriptor.
            if (const DWORD e = CheckSharing(DeviceId(st.stx_dev_major, st.stx_dev_minor), st.stx_ino, access, share))
                return FailHandle(e);
            return HandleOfOpened(std::move(fd), access, share, st);
        }
        // ENOENT may mean that the name is stored in another case, and ELOOP that it is a link.
        // Both go on to the full lookup; other errors are final.
        if (errno != ENOENT && errno != ELOOP) return FailHandle(ErrorFromErrno(errno));
    }
    Location listed;
    listed.SetDir(dir);
    Location loc = LocateInFolder(folder, listed, name);
    return OpenLocatedFile(loc, access, share);
}

}  // namespace kernel

using namespace kernel;

// Resolves the name, then picks a path by `creation` and by what exists. OPEN_ALWAYS, for example,
// goes to OpenExisting without truncation when the file is there and to CreateNew when it is not.
// On success the last error tells the two apart: ERROR_ALREADY_EXISTS for a file that was there,
// ERROR_SUCCESS for a new one.
HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES, DWORD creation,
                   DWORD flagsAndAttributes, HANDLE) {
    if (FaultDue("CreateFileW")) return INVALID_HANDLE_VALUE;
    if (!name || creation < CREATE_NEW || creation > TRUNCATE_EXISTING) return FailHandle(ERROR_INVALID_PARAMETER);
    // CREATE_NEW can do without a full lookup of the name, as the exclusive create decides in the
    // end. That is why CreateNew is told `unlooked` further down for this mode alone.
    Location loc = creation == CREATE_NEW ? ResolveForCreate(name) : Resolve(name);
    if (loc.error) return FailHandle(loc.error);
    if (loc.isMountFolder) return FailHandle(ERROR_ACCESS_DENIED);
    // The low 16 bits are kept as attributes; the flags above them are not passed on.
    const DWORD attributes = flagsAndAttributes & 0xFFFF;

    if (loc.exists && creation == CREATE_NEW) return FailHandle(ERROR_FILE_EXISTS);
    // Folders are left out here and meet the ERROR_ACCESS_DENIED further down.
    if (loc.exists && creation == CREATE_ALWAYS && !loc.IsDir()) {
        // Replacing: a link or special file is removed and a new file made in
        // its place, so nothing is ever written through a link.
        if (loc.IsLink() || !S_ISREG(loc.st.stx_mode)) {
            if (!FolderWritable(loc)) return FailHandle(ERROR_ACCESS_DENIED);
            if (unlinkat(loc.dir.Get(), loc.LeafName(), 0) != 0) return FailHandle(ErrorFromErrno(errno));
            NoteEntryRemoved(loc.dir.Get(), loc.leaf, loc.StampBefore());
            HANDLE h = CreateNew(loc, access, share, attributes);
            if (h != INVALID_HANDLE_VALUE) SetLastError(ERROR_ALREADY_EXISTS);
            return h;
        }
        // Replacing contents counts as a write even if the handle will only read, so a read-only
        // file is refused whatever `access` says.
        if (!(loc.st.stx_mode & S_IWUSR)) return FailHandle(ERROR_ACCESS_DENIED);
        if (!(access & GENERIC_WRITE)) {
            // Replacing needs a truncation even when the handle only reads.
            if (const DWORD e = CheckSharing(DeviceId(loc.st.stx_dev_major, loc.st.stx_dev_minor), loc.st.stx_ino,
                                             GENERIC_WRITE, share))
                return FailHandle(e);
            // The open itself empties the file, and `w` closes at the end of this block.
            // OpenExisting would not do it, since it adds O_TRUNC only with GENERIC_WRITE.
            UniqueFd w(openat(loc.dir.Get(), loc.LeafName(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            if (!w.Valid()) return FailHandle(ErrorFromErrno(errno));
        }
        HANDLE h = OpenExisting(loc, access, share, true);
        if (h == INVALID_HANDLE_VALUE) return h;
        if (auto* file = Lookup<OpenFile>(h)) {
            struct statx st;
            // The status is taken afresh, because loc.st dates from before the truncation.
            if (statx(file->Fd(), "", AT_EMPTY_PATH, kStatMask, &st) == 0) {
                UniqueFd path(openat(loc.dir.Get(), loc.LeafName(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
                if (path.Valid())
                    ApplyAttributes(path.Get(), st, loc.leaf[0] == '.', attributes | FILE_ATTRIBUTE_ARCHIVE);
            }
        }
        // Set last, so that no call above can overwrite it; this is how a caller learns that a
        // file was replaced and not created.
        SetLastError(ERROR_ALREADY_EXISTS);
        return h;
    }
    if (loc.IsLink()) {
        // From here on `loc` describes the target, so the existence, type and permission checks
        // that follow apply to the target.
        if (const DWORD e = FollowLinks(loc)) return FailHandle(e);
        if (!loc.exists) {
            // A dangling link is not created through.
            return FailHandle(creation == OPEN_EXISTING || creation == TRUNCATE_EXISTING ? ERROR_FILE_NOT_FOUND
                                                                                         : ERROR_ACCESS_DENIED);
        }
    }
    if (loc.exists) {
        if (creation == CREATE_ALWAYS) return FailHandle(ERROR_ACCESS_DENIED);  // a folder
        // OpenExisting would drop the truncation without GENERIC_WRITE and open the file with its
        // old contents, so the combination is refused.
        if (creation == TRUNCATE_EXISTING && !(access & GENERIC_WRITE)) return FailHandle(ERROR_INVALID_PARAMETER);
        HANDLE h = OpenExisting(loc, access, share, creation == TRUNCATE_EXISTING);
        if (h != INVALID_HANDLE_VALUE) SetLastError(creation == OPEN_ALWAYS ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
        return h;
    }
    if (creation == OPEN_EXISTING || creation == TRUNCATE_EXISTING) return FailHandle(ERROR_FILE_NOT_FOUND);
    HANDLE h = CreateNew(loc, access, share, attributes, creation == CREATE_NEW);
    if (h != INVALID_HANDLE_VALUE) SetLastError(ERROR_SUCCESS);
    return h;
}

// Makes one host read, so fewer bytes than asked for is a success. At the end of the file it
// returns TRUE with a count of 0. The count is cleared before any check, so every failure reports
// 0.
BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED) {
    if (read) *read = 0;
    if (FaultDue("ReadFile")) return FALSE;
    auto* file = Lookup<OpenFile>(handle);
    if (!file) return Fail(ERROR_INVALID_HANDLE);
    if (!(file->Access() & GENERIC_READ)) return Fail(ERROR_ACCESS_DENIED);
    if (!buffer && toRead) return Fail(ERROR_INVALID_PARAMETER);
    if (!file->SyncPosition()) return FailWithErrno();
    ssize_t n;
    // A signal that arrives before any byte was read gives EINTR, and the read is simply repeated.
    do {
        n = ::read(file->Fd(), buffer, toRead);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return errno == EIO ? Fail(ERROR_READ_FAULT) : FailWithErrno();
    // Must move along with the host's file offset: SetEndOfFile cuts at `position`.
    file->position += n;
    if (read) *read = static_cast<DWORD>(n);
    return TRUE;
}

// Repeats the host write until all wanted bytes are out, as one call may take only part of them. A
// failure midway still reports the bytes already written, and `position` includes them.
BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED) {
    if (written) *written = 0;
    if (FaultDue("WriteFile")) return FALSE;
    // Counted before the handle is checked, so a call with a bad handle uses up a count too, while
    // one failed by FaultDue does not.
    const auto limit = ShortWriteDue();
    auto* file = Lookup<OpenFile>(handle);
    if (!file) return Fail(ERROR_INVALID_HANDLE);
    if (!(file->Access() & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
    if (!buffer && toWrite) return Fail(ERROR_INVALID_PARAMETER);
    // With toWrite = 100 and a limit of 10, ten bytes are written and the call fails with
    // ERROR_DISK_FULL. With a limit of 200 all 100 go out and the call succeeds.
    const DWORD wanted = limit ? std::min(*limit, toWrite) : toWrite;
    const auto* p = static_cast<const char*>(buffer);
    if (!file->SyncPosition()) return FailWithErrno();
    // Drops any data end recorded earlier, since writing can change where the data stops.
    file->dataEnd = -1;
    DWORD done = 0;
    while (done < wanted) {
        const ssize_t n = ::write(file->Fd(), p + done, wanted - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (written) *written = done;
            return errno == EIO ? Fail(ERROR_WRITE_FAULT) : FailWithErrno();
        }
        done += static_cast<DWORD>(n);
        file->position += n;
    }
    if (written) *written = done;
    if (limit && done < toWrite) return Fail(ERROR_DISK_FULL);
    return TRUE;
}

// Returns the low 32 bits and puts the rest in `sizeHigh`: a size of 0x100000005 gives 5 with a
// high part of 1. Without `sizeHigh` the upper part is lost to the caller.
DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
    if (FaultDue("GetFileSize")) return INVALID_FILE_SIZE;
    auto* file = Lookup<OpenFile>(handle);
    if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_FILE_SIZE;
    }
    uint64_t size;
    // An unchanged file is answered from the status kept with the handle, without asking the host.
    if (const struct statx* unchanged = file->Unchanged()) {
        size = unchanged->stx_size;
    } else {
        struct stat st;
        if (fstat(file->Fd(), &st) != 0) {
            FailWithErrno();
            return INVALID_FILE_SIZE;
        }
        size = static_cast<uint64_t>(st.st_size);
    }
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
    // A size whose low part is all ones is told apart by the last error.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD method) {
    if (FaultDue("SetFilePointer")) return INVALID_SET_FILE_POINTER;
    auto* file = Lookup<OpenFile>(handle);
    // `method` is unsigned, so one comparison with the highest value covers the whole range.
    if (!file || method > FILE_END) {
        SetLastError(file ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return INVALID_SET_FILE_POINTER;
    }
    // With a high part the two halves form one signed 64-bit distance, so -1 and 0xFFFFFFF6 make
    // -10. Without it `distance` is sign-extended, and -10 stays -10. The low half goes through
    // uint32_t, or its sign would flood the upper bits.
    const int64_t offset =
        distanceHigh ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                            static_cast<uint32_t>(distance))
                     : distance;
    const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    // Needed before lseek, because SEEK_CUR counts from the descriptor's own offset.
    if (!file->SyncPosition()) {
        FailWithErrno();
        return INVALID_SET_FILE_POINTER;
    }
    const off_t at = lseek(file->Fd(), offset, whence);
    if (at >= 0) file->position = at;
    if (at < 0) {
        // lseek reports a target before the start of the file as EINVAL. The position is then left
        // as it was.
        SetLastError(errno == EINVAL ? ERROR_NEGATIVE_SEEK : ErrorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(at) >> 32);
    // Position 0xFFFFFFFF returns the same value as a failure, so the cleared last error is what
    // tells them apart.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(static_cast<uint64_t>(at) & 0xFFFFFFFFu);
}

// Cuts or extends the file to `position`, which itself does not move. At position 100, a 40-byte
// file gains 60 bytes that read as zero.
BOOL SetEndOfFile(HANDLE handle) {
    if (FaultDue("SetEndOfFile")) return FALSE;
    auto* file = Lookup<OpenFile>(handle);
    if (!file) return Fail(ERROR_INVALID_HANDLE);
    if (!(file->Access() & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
    // Extending leaves a hole at the end, so a data end recorded earlier may no longer hold.
    file->dataEnd = -1;
    if (ftruncate(file->Fd(), file->position) != 0) return FailWithErrno();
    return TRUE;
}

// A handle without write access has nothing of its own to flush and succeeds at once. fdatasync
// writes the data and what is needed to read it back, such as the size, but need not write the
// times.
BOOL FlushFileBuffers(HANDLE handle) {
    if (FaultDue("FlushFileBuffers")) return FALSE;
    auto* file = Lookup<OpenFile>(handle);
    if (!file) return Fail(ERROR_INVALID_HANDLE);
    if ((file->Access() & GENERIC_WRITE) && fdatasync(file->Fd()) != 0) return FailWithErrno();
    return TRUE;
}

BOOL GetFileTime(HANDLE handle, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite) {
    if (FaultDue("GetFileTime")) return FALSE;
    auto* file = Lookup<OpenFile>(handle);
    if (!file) return Fail(ERROR_INVALID_HANDLE);
    struct statx st;
    // The access time moves with reading: it is read again when asked for.
    if (const struct statx* unchanged = file->Unchanged(); unchanged && !lastAccess) {
        // Used only when the access time is not wanted.
        st = *unchanged;
    } else if (statx(file->Fd(), "", AT_EMPTY_PATH, STATX_ATIME | STATX_MTIME | STATX_BTIME, &st) != 0) {
        return FailWithErrno();
    }
    // Computed even if `lastWrite` is null, because it stands in for the creation time where the
    // file system records none.
    const FILETIME write = FileTimeFromUnix(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
    if (lastWrite) *lastWrite = write;
    if (lastAccess) *lastAccess = FileTimeFromUnix(st.stx_atime.tv_sec, st.stx_atime.tv_nsec);
    if (creation)
        *creation = (st.stx_mask & STATX_BTIME) ? FileTimeFromUnix(st.stx_btime.tv_sec, st.stx_btime.tv_nsec) : write;
    return TRUE;
}

BOOL SetFileTime(HANDLE handle, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite) {
    if (FaultDue("SetFileTime")) return FALSE;
    auto* file = Lookup<OpenFile>(handle);
    if (!file) return Fail(ERROR_INVALID_HANDLE);
    if (!(file->Access() & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
    (void)creation;  // the host keeps the birth time itself
    timespec times[2];
    // UTIME_OMIT tells the host to leave that time alone, so a null argument keeps the present
    // value.
    times[0] = lastAccess ? UnixFromFileTime(*lastAccess) : timespec{0, UTIME_OMIT};
    times[1] = lastWrite ? UnixFromFileTime(*lastWrite) : timespec{0, UTIME_OMIT};
    // With neither time given, the host is not called and the call succeeds, also when only
    // `creation` was passed.
    if ((lastAccess || lastWrite) && futimens(file->Fd(), times) != 0) return FailWithErrno();
    return TRUE;
}

// The handle does not say what kind of object it is, so files are tried first and then the rest.
// An injected fault returns before either attempt and leaves the handle open.
BOOL CloseHandle(HANDLE object) {
    if (FaultDue("CloseHandle")) return FALSE;
    if (object == nullptr || object == INVALID_HANDLE_VALUE) return Fail(ERROR_INVALID_HANDLE);
    if (CloseKernelHandle(object, KernelObject::Kind::File) || CloseKernelHandle(object, KernelObject::Kind::Other))
        return TRUE;
    return Fail(ERROR_INVALID_HANDLE);
}

namespace kernel {
namespace {

// How the host links an unnamed file: by its descriptor, which needs a
// privilege, else through its name under /proc. A refusal of the former
// switches to the latter for good.
std::atomic<bool> g_linkThroughProc{geteuid() != 0};

// Whether /proc can be used is tested once per process, while the flag is read on each call, since
// LinkUnnamed may change it.
bool UnnamedLinkable() {
    static const bool procFds = access("/proc/self/fd", X_OK) == 0;
    return procFds || !g_linkThroughProc.load(std::memory_order_relaxed);
}

int LinkUnnamed(int fd, int dirfd, const char* name) {
    if (!g_linkThroughProc.load(std::memory_order_relaxed)) {
        if (linkat(fd, "", dirfd, name, AT_EMPTY_PATH) == 0) return 0;
        // ENOENT and EPERM can mean that the privilege is missing, so the /proc way is tried next.
        // Any other error, such as EEXIST, is a real answer and stays in errno for the caller.
        if (errno != ENOENT && errno != EPERM) return -1;
    }
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    // The /proc entry is a link to the open file. Without AT_SYMLINK_FOLLOW the host would try to
    // link that entry and not the file.
    const int r = linkat(AT_FDCWD, path, dirfd, name, AT_SYMLINK_FOLLOW);
    // Switched only after a success, so an ENOENT with another cause does not give up the direct
    // way.
    if (r == 0) g_linkThroughProc.store(true);
    return r;
}

}  // namespace
}  // namespace kernel

// Makes a file with no name in the folder where `name` would go. The name is only checked here and
// nothing appears under it; LinkUnnamedFileW does that later. Faults injected for "CreateFileW"
// count these calls too.
HANDLE CreateUnnamedFileW(LPCWSTR name) {
    if (FaultDue("CreateFileW")) return INVALID_HANDLE_VALUE;
    if (!name) return FailHandle(ERROR_INVALID_PARAMETER);
    // Refused before anything is made, as the file could be written but never given a name.
    if (!UnnamedLinkable()) return FailHandle(ERROR_NOT_SUPPORTED);
    Location loc = ResolveForCreate(name);
    if (loc.error) return FailHandle(loc.error);
    if (loc.isMountFolder || loc.exists) return FailHandle(ERROR_FILE_EXISTS);
    if (!FolderWritable(loc)) return FailHandle(ERROR_ACCESS_DENIED);
    // O_TMPFILE takes the folder to create in and not a file name. O_EXCL must stay out of the
    // flags, because with O_TMPFILE it forbids linking the file later.
    UniqueFd fd(openat(loc.dir.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!fd.Valid()) {
        const int err = errno;
        // These are the answers of a file system or kernel without O_TMPFILE, so the caller learns
        // that the method is unsupported and not that the name is bad.
        if (err == EOPNOTSUPP || err == EISDIR || err == EINVAL) return FailHandle(ERROR_NOT_SUPPORTED);
        return FailHandle(ErrorFromNameErrno(err));
    }
    struct statx st;
    if (!StatOpen(fd.Get(), st)) return FailHandle(ErrorFromErrno(errno));
    HANDLE h = MakeHandle(std::move(fd), GENERIC_WRITE, 0, st);
    // This mark is what LinkUnnamedFileW requires of the handle.
    if (auto* file = Lookup<OpenFile>(h)) file->unnamed = true;
    return h;
}

// Resolves `name` afresh, so the file goes where this call says, not where it was created for.
// Until the link succeeds the handle stays unnamed, and after a failure the call can be repeated
// with another name.
BOOL LinkUnnamedFileW(HANDLE handle, LPCWSTR name) {
    if (FaultDue("LinkUnnamedFileW")) return FALSE;
    auto* file = Lookup<OpenFile>(handle);
    if (!file) return Fail(ERROR_INVALID_HANDLE);
    if (!file->unnamed || !name) return Fail(ERROR_INVALID_PARAMETER);
    Location loc = ResolveForCreate(name);
    if (loc.error) return Fail(loc.error);
    if (loc.isMountFolder || loc.exists) return Fail(ERROR_ALREADY_EXISTS);
    if (!FolderWritable(loc)) return Fail(ERROR_ACCESS_DENIED);
    if (LinkUnnamed(file->Fd(), loc.dir.Get(), loc.LeafName()) != 0) {
        const int err = errno;
        // linkat never replaces an entry, so a name taken after the lookup ends here with the same
        // error as the check above.
        if (err == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
        return Fail(ErrorFromNameErrno(err));
    }
    // A second call on this handle is now refused with ERROR_INVALID_PARAMETER.
    file->unnamed = false;
    NoteEntryAdded(loc.dir.Get(), loc.leaf, loc.StampBefore());
    return TRUE;
}
