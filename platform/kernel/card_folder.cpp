// A card's folder, opened when needed and let go when idle (see card_folder.h).
#include "kernel/card_folder.h"

#include <condition_variable>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

namespace kernel {
namespace {

// A mount's number that is never used again (newer hosts; older ones give
// the reusable one, or none).
constexpr unsigned kUniqueMountId = 0x4000U;

// One thread that lets go of the folders held open once they are idle: it
// looks at them every kHoldFor while any is held, and waits without a
// timeout while none is.
class Releaser {
public:
    static Releaser& Get() {
        static Releaser releaser;
        return releaser;
    }
    ~Releaser() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }
    void Arm(std::weak_ptr<CardFolder> folder) {
        std::lock_guard lock(mutex_);
        held_.push_back(std::move(folder));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        wake_.notify_one();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait(lock, [&] { return stop_ || !held_.empty(); });
            wake_.wait_for(lock, CardFolder::kHoldFor, [&] { return stop_; });
            if (stop_) break;
            // The folders' own locks are taken without this one, which Arm
            // takes under them.
            std::vector<std::weak_ptr<CardFolder>> sweep;
            sweep.swap(held_);
            lock.unlock();
            std::vector<std::weak_ptr<CardFolder>> still;
            for (auto& weak : sweep) {
                const auto folder = weak.lock();
                if (folder && !folder->ReleaseIfIdle()) still.push_back(std::move(weak));
            }
            lock.lock();
            held_.insert(held_.end(), still.begin(), still.end());
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::weak_ptr<CardFolder>> held_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace

bool CardFolder::Identity::Same(const Identity& o) const {
    if (dev != o.dev || ino != o.ino || hasBirth != o.hasBirth) return false;
    if (hasBirth) return birthSec == o.birthSec && birthNsec == o.birthNsec;
    return mount == o.mount;
}

bool CardFolder::IdentityOf(int fd, Identity& id) {
    struct statx st;
    if (statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME | STATX_MNT_ID | kUniqueMountId, &st) != 0) return false;
    id.dev = (static_cast<uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
    id.ino = st.stx_ino;
    if (st.stx_mask & (STATX_MNT_ID | kUniqueMountId)) id.mount = st.stx_mnt_id;
    id.hasBirth = (st.stx_mask & STATX_BTIME) && (st.stx_btime.tv_sec != 0 || st.stx_btime.tv_nsec != 0);
    if (id.hasBirth) {
        id.birthSec = st.stx_btime.tv_sec;
        id.birthNsec = st.stx_btime.tv_nsec;
    }
    return true;
}

std::shared_ptr<CardFolder> CardFolder::Insert(const std::string& hostDir) {
    // Opened only to check that it is a folder and to know it again later.
    const UniqueFd dir(open(hostDir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    Identity id;
    if (!dir.Valid() || !IdentityOf(dir.Get(), id)) return nullptr;
    return std::make_shared<CardFolder>(hostDir, id);
}

SharedFd CardFolder::Dir() {
    std::lock_guard lock(mutex_);
    used_ = true;
    if (held_.Valid()) return held_;
    SharedFd fd = SharedFd::Lock(live_);
    if (!fd.Valid()) {
        UniqueFd opened(open(hostDir_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        Identity id;
        if (!opened.Valid() || !IdentityOf(opened.Get(), id) || !id.Same(id_)) return {};
        fd = SharedFd(std::move(opened));
        live_ = fd.Watch();
    }
    held_ = fd;
    if (!armed_) {
        armed_ = true;
        Releaser::Get().Arm(weak_from_this());
    }
    return fd;
}

bool CardFolder::ReleaseIfIdle() {
    std::lock_guard lock(mutex_);
    if (std::exchange(used_, false)) return false;
    held_.Reset();
    armed_ = false;
    return true;
}

}  // namespace kernel
