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
#include <climits>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kernel {
namespace {

bool IsOpenEntry(const Location& loc) {
    return S_ISREG(loc.st.stx_mode) && IsOpen(DeviceId(loc.st.stx_dev_major, loc.st.stx_dev_minor), loc.st.stx_ino);
}

// Pairs of volumes (source, target) between which the host's copy call
// answered EXDEV: the steps between them go by sendfile without asking again.
std::mutex g_crossMutex;
std::set<std::pair<uint64_t, uint64_t>> g_cross;

bool KnownCross(uint64_t from, uint64_t to) {
    std::lock_guard lock(g_crossMutex);
    return g_cross.count({from, to}) != 0;
}

void NoteCross(uint64_t from, uint64_t to) {
    std::lock_guard lock(g_crossMutex);
    g_cross.insert({from, to});
}

// Where the data at `in` of the source ends: the next hole, found once for
// each run of data. Returns how far the hole at `in` reaches when `in` lies
// in one (0 when it holds data), -1 on failure (errno set).
int64_t HoleAt(OpenFile& src, int64_t in) {
    if (src.dataEnd > in) return 0;
    const int fd = src.Fd();
    const off_t hole = lseek(fd, in, SEEK_HOLE);
    src.hostPositionBehind = true;  // lseek moved it
    if (hole < 0) {
        if (errno == EINVAL) {  // no SEEK_HOLE here: all data
            src.dataEnd = INT64_MAX;
            return 0;
        }
        return errno == ENXIO ? 0 : -1;  // at or past the end: no data to step over
    }
    if (hole > in) {
        src.dataEnd = hole;
        return 0;
    }
    // A hole at `in`: up to the next data, or to the end.
    off_t data = lseek(fd, in, SEEK_DATA);
    if (data < 0) {
        if (errno != ENXIO) return -1;
        struct stat st;
        if (fstat(fd, &st) != 0) return -1;
        data = st.st_size;
    }
    return data > in ? data - in : 0;
}

// The target gets the hole of `length` bytes at `out`; its size follows
// when the hole reaches the source's end.
bool MakeHole(OpenFile& dst, int64_t out, int64_t length) {
    struct stat ts;
    if (fstat(dst.Fd(), &ts) != 0) return false;
    return ts.st_size >= out + length || ftruncate(dst.Fd(), out + length) == 0;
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
    loc.mountDir = beside.mountDir;
    loc.ShareDir(beside);
    loc.folders = beside.folders;
    if (!loc.mountDir.Valid() || !loc.dir.Valid() || !DeviceNameToHost(leaf, loc.leaf)) return false;
    loc.givenLeaf = loc.leaf;
    RestatLocation(loc);
    if (!loc.exists) {
        const FolderStamp* stamp = loc.StampBefore();
        std::string found = LookupFolded(loc.dir.Get(), leaf, stamp);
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
    // The first identity asked of a handle is the version it opened, read
    // when it was opened; later ones are read afresh.
    if (const struct statx* opened = open->TakeOpenedStatus()) {
        FillIdentity(*opened, *identity);
        return TRUE;
    }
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
    if (bytes == 0) return TRUE;
    const int64_t in = src->position, out = dst->position;
    const int64_t hole = HoleAt(*src, in);
    if (hole < 0) return FailWithErrno();
    uint64_t done = 0;
    if (hole > 0) {
        done = std::min<uint64_t>(static_cast<uint64_t>(hole), bytes);
        if (!MakeHole(*dst, out, static_cast<int64_t>(done))) return FailWithErrno();
        dst->dataEnd = -1;
    } else {
        // Only up to the next hole, so that the next step sees it.
        uint64_t span = bytes;
        if (src->dataEnd > in) span = std::min<uint64_t>(span, static_cast<uint64_t>(src->dataEnd - in));
        const uint64_t from = src->VolumeId(), to = dst->VolumeId();
        ssize_t n = -1;
        if (!KnownCross(from, to)) {
            loff_t inOff = in, outOff = out;
            do {
                n = copy_file_range(src->Fd(), &inOff, dst->Fd(), &outOff, span, 0);
            } while (n < 0 && errno == EINTR);
            if (n < 0 && errno == EXDEV) NoteCross(from, to);
            if (n >= 0) dst->hostPositionBehind = true;
        }
        if (n < 0 && KnownCross(from, to)) {
            // Between volumes: the target's own position carries the step.
            if (!dst->SyncPosition()) return FailWithErrno();
            off_t inOff = in;
            do {
                n = sendfile(dst->Fd(), src->Fd(), &inOff, span);
            } while (n < 0 && errno == EINTR);
        }
        if (n < 0) return errno == EIO ? Fail(ERROR_WRITE_FAULT) : FailWithErrno();
        done = static_cast<uint64_t>(n);
        dst->dataEnd = -1;
    }
    src->position = in + static_cast<int64_t>(done);
    src->hostPositionBehind = true;
    dst->position = out + static_cast<int64_t>(done);
    if (hole > 0) dst->hostPositionBehind = true;
    if (copied) *copied = static_cast<DWORD>(done);
    return TRUE;
}

namespace kernel {
namespace {

// The replacing rename. `lookFirst`: the destination's exact name is looked
// at before; otherwise only the folder's index is asked, and a rename that
// then meets an entry of that name is made again the first way.
BOOL ReplacingMove(LPCWSTR existing, LPCWSTR newName, bool lookFirst) {
    Location to = lookFirst ? Resolve(newName) : ResolveForCreate(newName);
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
    if (renameat2(from.dir.Get(), from.LeafName(), to.dir.Get(), leaf.c_str(),
                  to.leafUnlooked ? RENAME_NOREPLACE : 0) != 0) {
        if (errno == EEXIST && to.leafUnlooked) return ReplacingMove(existing, newName, true);
        return Fail(ErrorFromNameErrno(errno));
    }
    NoteEntryRenamed(from.dir.Get(), from.leaf, from.StampBefore(), to.dir.Get(), leaf, to.StampBefore(), to.exists);
    return TRUE;
}

}  // namespace
}  // namespace kernel

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR newName, DWORD flags) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) return MoveFileW(existing, newName);
    if (FaultDue("MoveFileExW")) return FALSE;
    if (!existing || !newName) return Fail(ERROR_INVALID_PARAMETER);
    return ReplacingMove(existing, newName, false);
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
    NoteEntryAdded(to.dir.Get(), to.leaf, to.StampBefore());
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
