// Owner of a host file descriptor: closes it when it goes out of scope.
#pragma once

#include <unistd.h>

#include <memory>
#include <utility>

namespace kernel {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.fd_, -1));
        return *this;
    }
    ~UniqueFd() { Reset(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release() { return std::exchange(fd_, -1); }
    void Reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

// A descriptor several owners hold at once (a mount folder, a resolved
// folder that a search and a path share): closed when the last one lets go.
class SharedFd {
public:
    SharedFd() = default;
    explicit SharedFd(UniqueFd fd) {
        if (fd.Valid()) fd_ = std::make_shared<const UniqueFd>(std::move(fd));
    }
    int Get() const { return fd_ ? fd_->Get() : -1; }
    bool Valid() const { return fd_ && fd_->Valid(); }
    void Reset() { fd_.reset(); }

    // A reference that does not keep the descriptor open: Lock() gives it
    // back while some owner still holds it, else an invalid one.
    using Weak = std::weak_ptr<const UniqueFd>;
    Weak Watch() const { return fd_; }
    static SharedFd Lock(const Weak& weak) {
        SharedFd fd;
        fd.fd_ = weak.lock();
        return fd;
    }

private:
    std::shared_ptr<const UniqueFd> fd_;
};

}  // namespace kernel
