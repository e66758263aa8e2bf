// The table of open files.
#include "kernel/open_files.h"

#include <platform/kernel.h>

#include <algorithm>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace kernel {
namespace {

// Keeps a list of the live OpenFile objects so that a new open can be checked against those
// already there. The constructor enters an object and the destructor takes it out. Files are
// matched by device and inode, so two paths to one host file count as the same file.
std::mutex g_mutex;
std::vector<const OpenFile*> g_open;

}  // namespace

OpenFile::OpenFile(UniqueFd fd, DWORD access, DWORD share, const struct statx& opened)
    : KernelObject(kKind),
      fd_(std::move(fd)),
      access_(access),
      share_(share),
      dev_(DeviceId(opened.stx_dev_major, opened.stx_dev_minor)),
      ino_(opened.stx_ino),
      opened_(opened),
      unchanged_(!(access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) {
    std::lock_guard lock(g_mutex);
    g_open.push_back(this);
}

// Hands out the status from the open at most once, and only when this handle cannot write and
// shares no writing. The one chance is spent even if the mask lacks a needed field.
const struct statx* OpenFile::TakeOpenedStatus() {
    constexpr unsigned kIdentity = STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;
    if (openedTaken_ || !unchanged_) return nullptr;
    openedTaken_ = true;
    return (opened_.stx_mask & kIdentity) == kIdentity ? &opened_ : nullptr;
}

bool OpenFile::SyncPosition() {
    if (!hostPositionBehind) return true;
    if (lseek(fd_.Get(), position, SEEK_SET) < 0) return false;
    // Cleared only after the seek succeeds, so a failed call is tried again next time.
    hostPositionBehind = false;
    return true;
}

OpenFile::~OpenFile() {
    std::lock_guard lock(g_mutex);
    g_open.erase(std::remove(g_open.begin(), g_open.end(), this), g_open.end());
}

DWORD CheckSharing(uint64_t dev, uint64_t ino, DWORD access, DWORD share) {
    std::lock_guard lock(g_mutex);
    for (const OpenFile* f : g_open) {
        if (f->dev_ != dev || f->ino_ != ino) continue;
        const bool theyRead = f->access_ & GENERIC_READ, theyWrite = f->access_ & GENERIC_WRITE;
        const bool weRead = access & GENERIC_READ, weWrite = access & GENERIC_WRITE;
        // Sharing must hold both ways: a reader sharing only reads refuses a new writer, whatever
        // that writer shares.
        if ((theyRead && !(share & FILE_SHARE_READ)) || (theyWrite && !(share & FILE_SHARE_WRITE)) ||
            (weRead && !(f->share_ & FILE_SHARE_READ)) || (weWrite && !(f->share_ & FILE_SHARE_WRITE)))
            return ERROR_SHARING_VIOLATION;
    }
    return 0;
}

bool IsOpen(uint64_t dev, uint64_t ino) {
    std::lock_guard lock(g_mutex);
    for (const OpenFile* f : g_open) {
        // Handles opened with neither read nor write access do not count.
        if (f->dev_ == dev && f->ino_ == ino && (f->access_ & (GENERIC_READ | GENERIC_WRITE))) return true;
    }
    return false;
}

}  // namespace kernel
