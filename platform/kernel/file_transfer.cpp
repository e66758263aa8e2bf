// Moving data and names between files: the in-kernel copy step, the
// replacing rename, link copies and volume flushes.
#include "kernel/error_map.h"
#include "kernel/fault_injection.h"
#include "kernel/file_info.h"
#include "kernel/file_time.h"
#include "kernel/folded_names.h"
#include "kernel/name_codec.h"
#include "kernel/open_files.h"
#include "kernel/path_resolver.h"

#include <platform/kernel.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kernel {
namespace {

bool FolderWritable(const Location& loc) {
    struct statx st;
    if (statx(loc.dir.Get(), "", AT_EMPTY_PATH, STATX_MODE, &st) != 0) return false;
    return st.stx_mode & S_IWUSR;
}

bool IsOpenEntry(const Location& loc) {
    return S_ISREG(loc.st.stx_mode) && IsOpen(DeviceId(loc.st.stx_dev_major, loc.st.stx_dev_minor), loc.st.stx_ino);
}

// Steps over a hole of the source at `in` (up to `limit` bytes); the
// target gets the same hole by seeking, and its size follows when the hole
// reaches the end. Returns the bytes stepped over, 0 when `in` holds data,
// -1 on failure (errno set).
int64_t SkipHole(int src, int dst, off_t in, off_t out, uint64_t limit) {
    off_t data = lseek(src, in, SEEK_DATA);
    if (data < 0) {
        if (errno != ENXIO) return errno == EINVAL ? 0 : -1;  // no SEEK_DATA here: treat as data
        struct stat st;
        if (fstat(src, &st) != 0) return -1;
        data = st.st_size;  // a hole up to the end (or the end itself)
    }
    if (data <= in) return 0;
    const uint64_t hole = std::min<uint64_t>(static_cast<uint64_t>(data - in), limit);
    const off_t end = out + static_cast<off_t>(hole);
    struct stat ts;
    if (fstat(dst, &ts) != 0) return -1;
    if (ts.st_size < end && ftruncate(dst, end) != 0) return -1;
    return static_cast<int64_t>(hole);
}

// The folder part of a device path, up to and including its last backslash.
std::u16string_view FolderPart(std::u16string_view path) {
    const size_t slash = path.rfind(u'\\');
    return slash == std::u16string_view::npos ? std::u16string_view() : path.substr(0, slash + 1);
}

// `existing` resolved from `beside`, the resolved location of a path in
// the same folder: a rename beside its destination (the copy engine's
// temporaries) walks the folders once. False when the shortcut does not
// apply; the caller then resolves the path whole.
bool ResolveBeside(const Location& beside, std::u16string_view newName, std::u16string_view existing, Location& out) {
    const std::u16string_view folder = FolderPart(existing);
    if (folder.empty() || folder != FolderPart(newName) || beside.error) return false;
    // Entries of the device root may be storage cards: those resolve whole.
    if (beside.mount < 0 && beside.folders.empty()) return false;
    const std::u16string_view leaf = existing.substr(folder.size());
    if (leaf.empty() || leaf == u"." || leaf == u"..") return false;
    Location loc;
    loc.mount = beside.mount;
    loc.mountDir = UniqueFd(fcntl(beside.mountDir.Get(), F_DUPFD_CLOEXEC, 0));
    loc.dir = UniqueFd(fcntl(beside.dir.Get(), F_DUPFD_CLOEXEC, 0));
    loc.folders = beside.folders;
    if (!loc.mountDir.Valid() || !loc.dir.Valid() || !DeviceNameToHost(leaf, loc.leaf)) return false;
    loc.givenLeaf = loc.leaf;
    RestatLocation(loc);
    if (!loc.exists) {
        std::string found = FindFolded(loc.dir.Get(), leaf);
        if (!found.empty()) {
            loc.leaf = std::move(found);
            RestatLocation(loc);
        }
    }
    out = std::move(loc);
    return true;
}

}  // namespace
}  // namespace kernel

using namespace kernel;

BOOL GetFileIdentity(HANDLE file, FILE_IDENTITY* identity) {
    if (FaultDue("GetFileIdentity")) return FALSE;
    auto* open = Lookup<OpenFile>(file);
    if (!open) return Fail(ERROR_INVALID_HANDLE);
    if (!identity) return Fail(ERROR_INVALID_PARAMETER);
    struct statx st;
    if (statx(open->Fd(), "", AT_EMPTY_PATH, STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME, &st) != 0)
        return FailWithErrno();
    FillIdentity(st, *identity);
    return TRUE;
}

BOOL CopyFileRange(HANDLE source, HANDLE target, DWORD bytes, LPDWORD copied) {
    if (copied) *copied = 0;
    if (FaultDue("CopyFileRange")) return FALSE;
    auto* src = Lookup<OpenFile>(source);
    auto* dst = Lookup<OpenFile>(target);
    if (!src || !dst) return Fail(ERROR_INVALID_HANDLE);
    if (!(src->Access() & GENERIC_READ) || !(dst->Access() & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
    const off_t in = lseek(src->Fd(), 0, SEEK_CUR);
    const off_t out = lseek(dst->Fd(), 0, SEEK_CUR);
    if (in < 0 || out < 0) return FailWithErrno();
    if (bytes == 0) return TRUE;
    uint64_t done = 0;
    const int64_t hole = SkipHole(src->Fd(), dst->Fd(), in, out, bytes);
    if (hole < 0) return FailWithErrno();
    if (hole > 0) {
        done = static_cast<uint64_t>(hole);
    } else {
        // Only up to the next hole, so that the next step sees it.
        uint64_t span = bytes;
        const off_t holeAt = lseek(src->Fd(), in, SEEK_HOLE);
        if (holeAt > in) span = std::min<uint64_t>(span, static_cast<uint64_t>(holeAt - in));
        loff_t inOff = in, outOff = out;
        ssize_t n;
        do {
            n = copy_file_range(src->Fd(), &inOff, dst->Fd(), &outOff, span, 0);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            lseek(src->Fd(), in, SEEK_SET);
            return errno == EIO ? Fail(ERROR_WRITE_FAULT) : FailWithErrno();
        }
        done = static_cast<uint64_t>(n);
    }
    if (lseek(src->Fd(), in + static_cast<off_t>(done), SEEK_SET) < 0 ||
        lseek(dst->Fd(), out + static_cast<off_t>(done), SEEK_SET) < 0) {
        const int err = errno;
        lseek(src->Fd(), in, SEEK_SET);
        lseek(dst->Fd(), out, SEEK_SET);
        return Fail(ErrorFromErrno(err));
    }
    if (copied) *copied = static_cast<DWORD>(done);
    return TRUE;
}

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR newName, DWORD flags) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) return MoveFileW(existing, newName);
    if (FaultDue("MoveFileExW")) return FALSE;
    if (!existing || !newName) return Fail(ERROR_INVALID_PARAMETER);
    Location to = Resolve(newName);
    if (to.error) return Fail(to.error);
    Location from;
    if (!ResolveBeside(to, newName, existing, from)) from = Resolve(existing);
    if (from.error) return Fail(from.error);
    if (!from.exists) return Fail(ERROR_FILE_NOT_FOUND);
    if (from.isMountFolder || to.isMountFolder) return Fail(to.exists ? ERROR_ALREADY_EXISTS : ERROR_ACCESS_DENIED);
    if (from.mount != to.mount) return Fail(ERROR_NOT_SAME_DEVICE);
    // Folders are never replaced, and a folder never replaces anything.
    if (to.exists && (to.IsDir() || from.IsDir())) return Fail(ERROR_ALREADY_EXISTS);
    if (IsOpenEntry(from) || (to.exists && IsOpenEntry(to))) return Fail(ERROR_SHARING_VIOLATION);
    if (!FolderWritable(from) || !FolderWritable(to)) return Fail(ERROR_ACCESS_DENIED);
    // An existing entry keeps its spelling; a new one takes the name given.
    const std::string leaf = to.leaf;
    if (renameat(from.dir.Get(), from.LeafName(), to.dir.Get(), leaf.c_str()) != 0)
        return Fail(ErrorFromNameErrno(errno));
    NoteEntryRemoved(from.dir.Get(), from.leaf);
    if (!to.exists) NoteEntryAdded(to.dir.Get(), leaf);
    return TRUE;
}

BOOL CopyLinkW(LPCWSTR existingLink, LPCWSTR newLink) {
    if (FaultDue("CopyLinkW")) return FALSE;
    if (!existingLink || !newLink) return Fail(ERROR_INVALID_PARAMETER);
    Location from = Resolve(existingLink);
    if (from.error) return Fail(from.error);
    if (!from.exists) return Fail(ERROR_FILE_NOT_FOUND);
    if (!from.IsLink()) return Fail(ERROR_INVALID_PARAMETER);
    Location to = Resolve(newLink);
    if (to.error) return Fail(to.error);
    if (to.exists) return Fail(ERROR_ALREADY_EXISTS);
    if (!FolderWritable(to)) return Fail(ERROR_ACCESS_DENIED);
    char buffer[4096];
    const ssize_t n = readlinkat(from.dir.Get(), from.LeafName(), buffer, sizeof buffer - 1);
    if (n < 0) return FailWithErrno();
    buffer[n] = 0;
    if (symlinkat(buffer, to.dir.Get(), to.LeafName()) != 0) {
        const int err = errno;
        if (err == EPERM || err == EOPNOTSUPP) return Fail(ERROR_NOT_SUPPORTED);
        return Fail(ErrorFromNameErrno(err));
    }
    NoteEntryAdded(to.dir.Get(), to.leaf);
    return TRUE;
}

BOOL FlushVolumeW(LPCWSTR path) {
    if (FaultDue("FlushVolumeW")) return FALSE;
    Location loc = Resolve(path ? path : u"\\");
    if (loc.error) return Fail(loc.error);
    // syncfs needs a real descriptor of the mount, not a path-only one.
    UniqueFd real(openat(loc.mountDir.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!real.Valid()) return FailWithErrno(true);
    if (syncfs(real.Get()) != 0) return errno == EIO ? Fail(ERROR_WRITE_FAULT) : FailWithErrno();
    return TRUE;
}
