// Device path -> host location. This is the security boundary of the device:
// every path is resolved from its mount's folder with descriptors, so no
// device path reaches outside its mount. "." and ".." are invalid names;
// links met on the way are followed only while their target stays inside
// the mount (absolute targets are never followed).
//
// A path whose folders all exist under their exact names and hold no link
// is opened in one call that refuses links and anything outside the mount;
// any other (a name in another case, a link on the way, an error) is walked
// component by component, which decides the result and its error code.
#pragma once

#include "kernel/folded_names.h"
#include "kernel/unique_fd.h"

#include <platform/types.h>

#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace kernel {

struct Location {
    DWORD error = 0;                   // non-zero: the path could not be resolved
    int mount = -1;                    // -1 device root, else the card's position
    SharedFd mountDir;                 // O_PATH descriptor of the mount folder
    SharedFd dir;                      // O_PATH descriptor of the folder holding the entry
    std::string leaf;                  // host name of the entry; empty: the entry is `dir` itself
    std::string givenLeaf;             // the last component as given (before case-insensitive lookup)
    std::vector<std::string> folders;  // host names from the mount folder to `dir`
    bool exists = false;
    bool leafUnlooked = false;   // ResolveForCreate: absent by the index, the exact name not looked at
    bool isMountFolder = false;  // the device root or a card's mount folder
    struct statx st {};          // the entry itself (links not followed), when it exists

    bool IsLink() const { return exists && S_ISLNK(st.stx_mode); }
    bool IsDir() const { return exists && S_ISDIR(st.stx_mode); }
    const char* LeafName() const { return leaf.c_str(); }

    void SetDir(SharedFd fd) {
        dir = std::move(fd);
        dirStatState_ = 0;
    }
    // The folder of `other`, with what is known of it.
    void ShareDir(const Location& other) {
        dir = other.dir;
        dirSt_ = other.dirSt_;
        dirStamp_ = other.dirStamp_;
        dirStatState_ = other.dirStatState_;
    }
    // The folder `dir` itself (type, mode, identity, times), read once when
    // first asked for; nullptr when it cannot be read.
    const struct statx* DirStat() const;
    // The folder's stamp as read before a change, for the folded-name index;
    // nullptr when it was not read.
    const FolderStamp* StampBefore() const { return dirStatState_ > 0 ? &dirStamp_ : nullptr; }

private:
    mutable struct statx dirSt_ {};
    mutable FolderStamp dirStamp_;
    mutable int dirStatState_ = 0;  // 0 unread, 1 read, -1 failed
};

// The device's search permission of loc's folder itself (checked by the
// device only for root, whom the host lets through): 0 or the error.
DWORD FolderSearchable(const Location& loc);

// Whether the device allows changes inside loc's folder: the owner's write
// permission, enforced by the device itself so that it holds also for root.
bool FolderWritable(const Location& loc);

// Resolves a device path. With `allowWildcards` the last component may hold
// "*" and "?" (it is then returned unresolved in `leaf` as device text via
// `pattern`). Fails with ERROR_INVALID_NAME for "." or ".." components and
// names no host name maps to, ERROR_PATH_NOT_FOUND for a missing folder on the
// way. A missing last component is not an error: `exists` is false and
// `leaf` is the encoded name as given.
Location Resolve(std::u16string_view path);

// The same for a path whose entry is about to be made with an exclusive
// create, which itself refuses an existing exact name: only the folder's
// names in other cases are looked up (in its index), the entry is not
// looked at when none matches.
Location ResolveForCreate(std::u16string_view path);

// The entry `name` (one device name) of an open folder, located as Resolve
// locates the last component of a path: `folder` is the folder's own
// location (as resolved for a search of it), `listed` has the folder's
// descriptor as its `dir`, with what is known of that folder's status.
Location LocateInFolder(const Location& folder, const Location& listed, std::u16string_view name);

// Splits a search pattern into its folder and its last component, which may
// hold wildcards. The folder is resolved as a whole (it must be a folder).
Location ResolveSearchFolder(std::u16string_view pattern, std::u16string& lastComponent);

// Follows `loc` while it is a link whose target lies inside the mount.
// Afterwards `loc` names the final target (which may not exist). Fails
// (returns the code, also stored in loc.error) for an absolute target, one
// that leaves the mount, or a chain longer than 40 links.
DWORD FollowLinks(Location& loc);

// Re-reads loc.st (links not followed); updates `exists`.
void RestatLocation(Location& loc);

// Case-insensitive search of a folder for a device name; the host spelling
// of the first match, or empty.
std::string FindFolded(int dirfd, std::u16string_view deviceName);

// Case-insensitive comparison of two device names.
bool EqualFolded(std::u16string_view a, std::u16string_view b);

}  // namespace kernel
