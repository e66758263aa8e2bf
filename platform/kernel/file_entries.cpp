// Calls on named entries: attributes, folders, delete, move, free space.
#include "kernel/attribute_store.h"
#include "kernel/error_map.h"
#include "kernel/fault_injection.h"
#include "kernel/file_info.h"
#include "kernel/folded_names.h"
#include "kernel/open_files.h"
#include "kernel/path_resolver.h"

#include <platform/kernel.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kernel {
namespace {

// The device refuses changes inside a folder without the owner's write
// permission itself, so that read-only folders hold also for root.
bool FolderWritable(const Location& loc) {
    // The empty path with AT_EMPTY_PATH asks about the folder descriptor itself. A folder whose
    // status cannot be read counts as not writable.
    struct statx st;
    if (statx(loc.dir.Get(), "", AT_EMPTY_PATH, STATX_MODE, &st) != 0) return false;
    return st.stx_mode & S_IWUSR;
}

// Compares device and inode rather than names, so a file opened through another hard link counts
// as open too. Links and folders are never reported as open here.
bool IsOpenEntry(const Location& loc) {
    return S_ISREG(loc.st.stx_mode) && IsOpen(DeviceId(loc.st.stx_dev_major, loc.st.stx_dev_minor), loc.st.stx_ino);
}

// Resolves a path that must name an existing entry.
bool ResolveExisting(LPCWSTR name, Location& loc) {
    // Each false return has set the last error, so callers only return their own failure value.
    if (!name) return Fail(ERROR_INVALID_PARAMETER);
    loc = Resolve(name);
    if (loc.error) return Fail(loc.error);
    if (!loc.exists) return Fail(ERROR_FILE_NOT_FOUND);
    return true;
}

}  // namespace
}  // namespace kernel

using namespace kernel;

DWORD GetFileAttributesW(LPCWSTR name) {
    if (FaultDue("GetFileAttributesW")) return INVALID_FILE_ATTRIBUTES;
    Location loc;
    if (!ResolveExisting(name, loc)) return INVALID_FILE_ATTRIBUTES;
    return LocationAttributes(loc);
}

// Changes the entry itself and never a link's target. The entry is located by name, opened as a
// descriptor, and checked again there before ApplyAttributes runs, so a swap between the two steps
// cannot redirect the change.
BOOL SetFileAttributesW(LPCWSTR name, DWORD attributes) {
    if (FaultDue("SetFileAttributesW")) return FALSE;
    Location loc;
    if (!ResolveExisting(name, loc)) return FALSE;
    if (loc.isMountFolder) return Fail(ERROR_ACCESS_DENIED);
    const bool dotName = loc.leaf[0] == '.';
    if (loc.IsLink()) {
        // A link keeps no attributes of its own, and changing its target's
        // would act through the link: only what it already reads succeeds.
        const DWORD current = LocationAttributes(loc);
        // For a dot name the hidden bit is left out of the comparison, so a request on such a link
        // is not refused over that bit.
        const DWORD mask = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           (dotName ? 0 : FILE_ATTRIBUTE_HIDDEN);
        // A request that differs is refused only if it asks for read-only, system or a compared
        // hidden bit. One asking for archive alone, or for none of these bits, succeeds and
        // changes nothing.
        if ((attributes & mask) != (current & mask) && (attributes & mask & ~FILE_ATTRIBUTE_ARCHIVE) != 0)
            return Fail(ERROR_NOT_SUPPORTED);
        return TRUE;
    }
    // O_PATH needs no read permission on the file. Together with O_NOFOLLOW it opens a link as the
    // link itself instead of failing, which is why the type is checked below.
    UniqueFd fd(openat(loc.dir.Get(), loc.LeafName(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid()) return FailWithErrno();
    struct statx st;
    if (statx(fd.Get(), "", AT_EMPTY_PATH, STATX_TYPE | STATX_MODE, &st) != 0) return FailWithErrno();
    if (S_ISLNK(st.stx_mode)) return Fail(ERROR_ACCESS_DENIED);  // replaced by a link meanwhile
    if (const DWORD e = ApplyAttributes(fd.Get(), st, dotName, attributes)) return Fail(e);
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR name, LPSECURITY_ATTRIBUTES) {
    if (FaultDue("CreateDirectoryW")) return FALSE;
    if (!name) return Fail(ERROR_INVALID_PARAMETER);
    Location loc = Resolve(name);
    if (loc.error) return Fail(loc.error);
    if (loc.exists) return Fail(ERROR_ALREADY_EXISTS);
    if (!FolderWritable(loc)) return Fail(ERROR_ACCESS_DENIED);
    // The mode is narrowed by the process umask. If the name appeared after Resolve looked,
    // mkdirat fails with EEXIST, which maps to the same ERROR_ALREADY_EXISTS as the check above.
    if (mkdirat(loc.dir.Get(), loc.LeafName(), 0777) != 0) return Fail(ErrorFromNameErrno(errno));
    NoteEntryAdded(loc.dir.Get(), loc.leaf);
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR name) {
    if (FaultDue("RemoveDirectoryW")) return FALSE;
    Location loc;
    if (!ResolveExisting(name, loc)) return FALSE;
    if (loc.isMountFolder) return Fail(ERROR_ACCESS_DENIED);
    if (loc.IsLink()) {
        // A link that lists as a folder is removed itself, never its target.
        if (!(LocationAttributes(loc) & FILE_ATTRIBUTE_DIRECTORY)) return Fail(ERROR_DIRECTORY);
        // Removing a name changes the folder that holds it, so that folder's write bit decides,
        // not the link's or the target's.
        if (!FolderWritable(loc)) return Fail(ERROR_ACCESS_DENIED);
        // The flags are 0 because a link is not a folder to the host; AT_REMOVEDIR would fail on
        // it with ENOTDIR.
        if (unlinkat(loc.dir.Get(), loc.LeafName(), 0) != 0) return FailWithErrno();
        NoteEntryRemoved(loc.dir.Get(), loc.leaf);
        return TRUE;
    }
    if (!loc.IsDir()) return Fail(ERROR_DIRECTORY);
    // A folder without its own owner write bit is refused like a read-only file, although the host
    // would only look at the parent.
    if (!(loc.st.stx_mode & S_IWUSR) || !FolderWritable(loc)) return Fail(ERROR_ACCESS_DENIED);
    if (unlinkat(loc.dir.Get(), loc.LeafName(), AT_REMOVEDIR) != 0) {
        // A host may report a folder that is not empty as either EEXIST or ENOTEMPTY.
        // ErrorFromErrno handles the second, but would turn the first into ERROR_ALREADY_EXISTS.
        return Fail(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ErrorFromErrno(errno));
    }
    NoteEntryRemoved(loc.dir.Get(), loc.leaf);
    return TRUE;
}

namespace kernel {
namespace {

// Shared by the three delete calls, which count their own faults first. With `same` set, the entry
// found under the name must still have that identity; null skips the comparison. All checks come
// before unlinkat, so a refused call leaves the entry in place.
BOOL DeleteEntry(LPCWSTR name, bool readOnlyToo, const FILE_IDENTITY* same = nullptr) {
    Location loc;
    if (!ResolveExisting(name, loc)) return FALSE;
    if (loc.isMountFolder || loc.IsDir()) return Fail(ERROR_ACCESS_DENIED);
    if (same) {
        FILE_IDENTITY now;
        FillIdentity(loc.st, now);
        // The name now leads to a different entry than the caller saw, so nothing is deleted.
        if (!SameIdentity(now, *same)) return Fail(ERROR_SHARING_VIOLATION);
    }
    // A link is deleted itself; a read-only file is refused as the handheld
    // does, unless the caller asked for it.
    if (!readOnlyToo && !loc.IsLink() && !(loc.st.stx_mode & S_IWUSR)) return Fail(ERROR_ACCESS_DENIED);
    if (IsOpenEntry(loc)) return Fail(ERROR_SHARING_VIOLATION);
    if (!FolderWritable(loc)) return Fail(ERROR_ACCESS_DENIED);
    if (unlinkat(loc.dir.Get(), loc.LeafName(), 0) != 0) return FailWithErrno();
    NoteEntryRemoved(loc.dir.Get(), loc.leaf);
    return TRUE;
}

}  // namespace
}  // namespace kernel

BOOL DeleteFileW(LPCWSTR name) {
    if (FaultDue("DeleteFileW")) return FALSE;
    return DeleteEntry(name, false);
}

BOOL DeleteFileExW(LPCWSTR name, DWORD flags) {
    if (FaultDue("DeleteFileExW")) return FALSE;
    return DeleteEntry(name, (flags & DELETEFILE_READ_ONLY_TOO) != 0);
}

BOOL DeleteFileIfSameW(LPCWSTR name, const FILE_IDENTITY* identity) {
    if (FaultDue("DeleteFileIfSameW")) return FALSE;
    // A null identity has to be refused here, because DeleteEntry takes null to mean that no
    // comparison is wanted and would delete whatever has the name.
    if (!identity) return Fail(ERROR_INVALID_PARAMETER);
    return DeleteEntry(name, false, identity);
}

// Renames within one mount and never replaces another entry. Both names are resolved before
// anything is changed, and the source must exist; the target may exist only when it is the source
// itself under a different case.
BOOL MoveFileW(LPCWSTR existing, LPCWSTR newName) {
    if (FaultDue("MoveFileW")) return FALSE;
    Location from;
    if (!ResolveExisting(existing, from)) return FALSE;
    if (!newName) return Fail(ERROR_INVALID_PARAMETER);
    Location to = Resolve(newName);
    if (to.error) return Fail(to.error);
    if (from.isMountFolder || to.isMountFolder)
        return Fail(to.exists && to.isMountFolder ? ERROR_ALREADY_EXISTS : ERROR_ACCESS_DENIED);
    // Checked on the mounts, before the host is asked, so a move across them is refused even where
    // one host file system holds both.
    if (from.mount != to.mount) return Fail(ERROR_NOT_SAME_DEVICE);
    std::string target = to.leaf;
    if (to.exists) {
        // Only a change of case of the same entry may land on an existing name.
        const bool sameEntry = to.st.stx_ino == from.st.stx_ino && to.st.stx_dev_major == from.st.stx_dev_major &&
                               to.st.stx_dev_minor == from.st.stx_dev_minor && to.leaf == from.leaf &&
                               to.folders == from.folders;
        // Say the folder holds "Readme.txt". Moving it to "README.txt" finds the same entry, with
        // leaf "Readme.txt" and givenLeaf "README.txt", so the rename goes ahead to the given
        // spelling. Moving it to "Readme.txt" changes nothing and is refused as existing.
        if (!sameEntry || to.givenLeaf == from.leaf) return Fail(ERROR_ALREADY_EXISTS);
        target = to.givenLeaf;
    }
    if (IsOpenEntry(from)) return Fail(ERROR_SHARING_VIOLATION);
    if (!FolderWritable(from) || !FolderWritable(to)) return Fail(ERROR_ACCESS_DENIED);
    // RENAME_NOREPLACE makes the host refuse a target that appeared after Resolve looked; a plain
    // rename would silently replace it.
    if (renameat2(from.dir.Get(), from.LeafName(), to.dir.Get(), target.c_str(), RENAME_NOREPLACE) != 0) {
        const int err = errno;
        if (err == EINVAL) return Fail(ERROR_ACCESS_DENIED);  // a folder into itself
        return Fail(ErrorFromErrno(err, true));
    }
    // Noted only once the rename has succeeded, and with `target` rather than to.leaf, which still
    // has the old spelling after a change of case.
    NoteEntryRemoved(from.dir.Get(), from.leaf);
    NoteEntryAdded(to.dir.Get(), target);
    return TRUE;
}

// Any of the three results may be null and is then skipped. A null folder stands for the root.
BOOL GetDiskFreeSpaceExW(LPCWSTR folder, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total,
                         PULARGE_INTEGER totalFree) {
    if (FaultDue("GetDiskFreeSpaceExW")) return FALSE;
    Location loc = Resolve(folder ? folder : u"\\");
    if (loc.error) return Fail(loc.error);
    if (!loc.exists) return Fail(ERROR_PATH_NOT_FOUND);
    // A location without a leaf is the folder `dir` itself, which is opened as ".".
    UniqueFd fd(openat(loc.dir.Get(), loc.leaf.empty() ? "." : loc.LeafName(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid()) return FailWithErrno(true);
    struct statvfs vfs;
    if (fstatvfs(fd.Get(), &vfs) != 0) return FailWithErrno();
    // The block counts are in units of f_frsize; f_bsize only steps in when that is zero. With a
    // unit of 4096, 1000 available blocks give 4096000 bytes.
    const uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    // f_bavail leaves out blocks reserved for privileged users, while f_bfree below includes them,
    // so the caller's figure can be smaller than the total free space.
    if (freeToCaller) freeToCaller->QuadPart = static_cast<ULONGLONG>(vfs.f_bavail) * unit;
    if (total) total->QuadPart = static_cast<ULONGLONG>(vfs.f_blocks) * unit;
    if (totalFree) totalFree->QuadPart = static_cast<ULONGLONG>(vfs.f_bfree) * unit;
    return TRUE;
}
