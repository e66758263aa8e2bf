// Batched folder reading.
#include "kernel/dir_reader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kernel {
namespace {

// Reads folder entries from Linux in blocks of up to 64 KiB and hands them out one at a time. Next
// refills the buffer only when its records are used up, so entry.name points into that buffer and
// holds only until a later Next call reads another block. The end or a read error is remembered,
// and later calls return false without asking the kernel again.
constexpr long kBufferSize = 64 * 1024;

struct LinuxDirent64 {
    uint64_t ino;
    int64_t off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
};

}  // namespace

DirReader::DirReader(UniqueFd dir) : dir_(std::move(dir)), buffer_(new char[kBufferSize]) {}

bool DirReader::Next(DirEntry& entry) {
    for (;;) {
        if (pos_ >= size_) {
            if (end_) return false;
            const long n = syscall(SYS_getdents64, dir_.Get(), buffer_.get(), kBufferSize);
            if (n < 0) {
                error_ = errno;
                end_ = true;
                return false;
            }
            if (n == 0) {
                end_ = true;
                return false;
            }
            size_ = n;
            pos_ = 0;
        }
        const auto* d = reinterpret_cast<const LinuxDirent64*>(buffer_.get() + pos_);
        // Records vary in length, so reclen, not sizeof, leads to the next one.
        pos_ += d->reclen;
        const char* name = d->name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        entry.name = std::string_view(name, std::strlen(name));
        entry.type = d->type;
        return true;
    }
}

int OpenDirForReading(int dirfd, const char* name) {
    if (name[0] == 0) return openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return openat(dirfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
}

}  // namespace kernel
