// Open device files: the handle object and the table of open files that
// sharing and deletion checks consult.
#pragma once

#include "kernel/handle_table.h"
#include "kernel/unique_fd.h"

#include <platform/types.h>

#include <cstdint>

namespace kernel {

class OpenFile : public KernelObject {
public:
    static constexpr Kind kKind = Kind::File;
    OpenFile(UniqueFd fd, DWORD access, DWORD share, uint64_t dev, uint64_t ino);
    ~OpenFile() override;

    int Fd() const { return fd_.Get(); }
    DWORD Access() const { return access_; }

private:
    UniqueFd fd_;
    DWORD access_;
    DWORD share_;
    uint64_t dev_;
    uint64_t ino_;

    friend DWORD CheckSharing(uint64_t dev, uint64_t ino, DWORD access, DWORD share);
    friend bool IsOpen(uint64_t dev, uint64_t ino);
};

// ERROR_SHARING_VIOLATION when an open handle of the file and a new open
// with `access`/`share` exclude each other, else 0.
DWORD CheckSharing(uint64_t dev, uint64_t ino, DWORD access, DWORD share);
// Whether any handle has the file open (it may then not be deleted or moved).
bool IsOpen(uint64_t dev, uint64_t ino);

inline uint64_t DeviceId(uint32_t major, uint32_t minor) { return (static_cast<uint64_t>(major) << 32) | minor; }

}  // namespace kernel
