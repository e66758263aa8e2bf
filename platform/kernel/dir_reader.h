// Reads a host folder's entries in large batches (getdents64), without a
// per-entry allocation. "." and ".." are skipped.
#pragma once

#include "kernel/unique_fd.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kernel {

struct DirEntry {
    std::string_view name;
    uint8_t type;  // DT_* value; DT_UNKNOWN when the file system does not say
};

class DirReader {
public:
    // Takes a descriptor opened with O_RDONLY | O_DIRECTORY.
    explicit DirReader(UniqueFd dir);
    int Fd() const { return dir_.Get(); }
    // The folder's descriptor, for calls relative to the folder being read.
    const SharedFd& Shared() const { return dir_; }
    // The next entry; false at the end or on a read error (see Error()).
    bool Next(DirEntry& entry);
    int Error() const { return error_; }

private:
    SharedFd dir_;
    std::unique_ptr<char[]> buffer_;
    long size_ = 0;
    long pos_ = 0;
    int error_ = 0;
    bool end_ = false;
};

// Opens `name` in `dirfd` ("" for dirfd itself) for reading its entries.
// Never follows a link. -1 with errno on failure.
int OpenDirForReading(int dirfd, const char* name);

}  // namespace kernel
