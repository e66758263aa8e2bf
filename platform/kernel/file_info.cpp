// Device attributes and find data of host entries.
#include "kernel/file_info.h"

#include "kernel/file_time.h"
#include "kernel/path_resolver.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/xattr.h>

namespace kernel {
namespace {

// Turns the host's statx results into device identities, attribute bits and find-data records.
// LocationAttributes starts from a resolved location, follows a link on a copy of it, and hands
// the entry and its target to AttributesOf, which reads stored bits from an extended attribute
// where they may exist. FillFindData expects finished attributes, because their directory bit
// decides whether a size is reported. Nothing here keeps state between calls.
FILETIME Time(const struct statx_timestamp& t) { return FileTimeFromUnix(t.tv_sec, t.tv_nsec); }

}  // namespace

void FillIdentity(const struct statx& st, FILE_IDENTITY& identity) {
    // Major goes in the upper half, so major 8, minor 1 gives 0x800000001.
    identity.volume = (static_cast<uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
    identity.fileIndex = st.stx_ino;
    identity.size = st.stx_size;
    identity.lastWriteTime = Time(st.stx_mtime);
    identity.changeTime = Time(st.stx_ctime);
}

// The change time catches a rewrite that kept the size and had its write time set back.
bool SameIdentity(const FILE_IDENTITY& a, const FILE_IDENTITY& b) {
    return a.volume == b.volume && a.fileIndex == b.fileIndex && a.size == b.size &&
           a.lastWriteTime.dwLowDateTime == b.lastWriteTime.dwLowDateTime &&
           a.lastWriteTime.dwHighDateTime == b.lastWriteTime.dwHighDateTime &&
           a.changeTime.dwLowDateTime == b.changeTime.dwLowDateTime &&
           a.changeTime.dwHighDateTime == b.changeTime.dwHighDateTime;
}

// Goes through /proc because the path-based xattr calls take no directory descriptor. A 255-byte
// name plus the prefix and a ten-digit descriptor still fits in 320 bytes.
DWORD ReadStoredAttributes(int dirfd, const char* name, DWORD fallback) {
    char path[320];
    if (name[0]) {
        std::snprintf(path, sizeof path, "/proc/self/fd/%d/%s", dirfd, name);
    } else {
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", dirfd);
    }
    char value[16];
    // The entry itself is never a link here; a folder named by its own
    // descriptor is reached through the descriptor's link.
    const ssize_t n = name[0] ? lgetxattr(path, kAttributeXattr, value, sizeof value - 1)
                              : getxattr(path, kAttributeXattr, value, sizeof value - 1);
    // An absent, empty or unreadable value, or one longer than 15 bytes, gives the fallback.
    if (n <= 0) return fallback;
    value[n] = 0;
    // Text that is not a number yields 0, not the fallback. A stored "35" (32+2+1) comes back as
    // 34, since the read-only bit is not a stored one.
    return static_cast<DWORD>(std::strtoul(value, nullptr, 10)) & kStoredAttributes;
}

DWORD AttributesOf(int dirfd, const char* name, std::string_view hostName, const struct statx& st,
                   const struct statx* target, bool cardFolder) {
    DWORD attributes = 0;
    const bool link = S_ISLNK(st.stx_mode);
    // A dangling link has type 0, so it is reported like a link to a file.
    const mode_t type = link ? (target ? target->stx_mode : 0) : st.stx_mode;
    const bool dir = S_ISDIR(type);
    if (dir) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (link) {
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        if (!dir) attributes |= FILE_ATTRIBUTE_ARCHIVE;
    } else {
        if (!(st.stx_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
        const DWORD fallback = dir ? 0 : FILE_ATTRIBUTE_ARCHIVE;
        // Stored bits live in an extended attribute; a regular file carries
        // the sticky bit while it has one, so a listing reads it only then.
        const bool mayHaveStored = dir || (S_ISREG(type) && (st.stx_mode & S_ISVTX));
        attributes |= mayHaveStored ? ReadStoredAttributes(dirfd, name, fallback) : fallback;
    }
    if (cardFolder) attributes |= FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY;
    if (!hostName.empty() && hostName[0] == '.') attributes |= FILE_ATTRIBUTE_HIDDEN;
    // Reached, for example, by a writable file whose stored value is "0".
    if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
    return attributes;
}

void FillFindData(const struct statx& st, const struct statx* target, DWORD attributes, WIN32_FIND_DATAW& data) {
    const struct statx& s = target ? *target : st;
    data.dwFileAttributes = attributes;
    data.ftLastWriteTime = Time(s.stx_mtime);
    data.ftLastAccessTime = Time(s.stx_atime);
    // Not every filesystem records a birth time; the mask tells whether this one did.
    data.ftCreationTime = (s.stx_mask & STATX_BTIME) ? Time(s.stx_btime) : data.ftLastWriteTime;
    const uint64_t size = (attributes & FILE_ATTRIBUTE_DIRECTORY) || !(S_ISREG(s.stx_mode)) ? 0 : s.stx_size;
    // A 5 GiB file, 0x140000000 bytes, splits into high 1 and low 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    data.dwOID = static_cast<DWORD>(s.stx_ino);
}

DWORD LocationAttributes(Location& loc, struct statx* targetOut, bool* targetValid) {
    struct statx target {};
    bool haveTarget = false;
    if (loc.IsLink()) {
        // FollowLinks works on this copy with its own duplicated descriptors, so `loc` keeps
        // describing the link itself.
        Location follow;
        follow.mountDir = UniqueFd(fcntl(loc.mountDir.Get(), F_DUPFD_CLOEXEC, 0));
        follow.dir = UniqueFd(fcntl(loc.dir.Get(), F_DUPFD_CLOEXEC, 0));
        follow.folders = loc.folders;
        follow.leaf = loc.leaf;
        follow.mount = loc.mount;
        follow.exists = true;
        follow.st = loc.st;
        // A failed duplicate or a dangling link just leaves no target; attributes are still
        // returned.
        if (follow.mountDir.Valid() && follow.dir.Valid() && FollowLinks(follow) == 0 && follow.exists) {
            target = follow.st;
            haveTarget = true;
        }
    }
    if (targetOut) *targetOut = target;
    if (targetValid) *targetValid = haveTarget;
    return AttributesOf(loc.dir.Get(), loc.LeafName(), loc.leaf, loc.st, haveTarget ? &target : nullptr,
                        loc.isMountFolder && loc.mount >= 0);
}

}  // namespace kernel
