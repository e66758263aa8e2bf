// A storage card's host folder, held open only while the device works in
// it and for a short while after (so that a run of calls opens it once),
// then let go, so that the medium can be unmounted (ejected) whenever the
// device is idle on it. It is opened again by its host path when next
// needed, and taken only if it is still the folder inserted: another medium
// mounted at the same place, or the folder below an unmounted one, is not
// the card.
#pragma once

#include "kernel/unique_fd.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace kernel {

class CardFolder : public std::enable_shared_from_this<CardFolder> {
public:
    // An unused folder stays open for at least this long and at most
    // twice it. Real time, also when the device runs in virtual time: the
    // host's eject does not wait for the device.
    static constexpr std::chrono::milliseconds kHoldFor{250};

    // What tells a folder apart from one mounted at its place later. A new
    // medium may get the old one's device number back and the same root
    // inode, so the folder's birth time tells them apart; where the file
    // system keeps none, the mount it is on must be the same one too.
    struct Identity {
        uint64_t dev = 0, ino = 0, mount = 0;
        bool hasBirth = false;
        int64_t birthSec = 0;
        uint32_t birthNsec = 0;
        bool Same(const Identity& o) const;
    };
    // The identity of an open folder; false when it cannot be read.
    static bool IdentityOf(int fd, Identity& id);

    // The folder at `hostDir`; nullptr when there is no folder there.
    static std::shared_ptr<CardFolder> Insert(const std::string& hostDir);
    CardFolder(std::string hostDir, const Identity& id) : hostDir_(std::move(hostDir)), id_(id) {}

    // The folder's descriptor; invalid when the folder is gone or is another.
    SharedFd Dir();
    // Lets go of the folder if it was not used since it was last asked;
    // false while it is in use.
    bool ReleaseIfIdle();

private:
    std::mutex mutex_;
    const std::string hostDir_;
    const Identity id_;
    SharedFd held_;        // kept open until idle
    SharedFd::Weak live_;  // open while any caller still holds it
    bool used_ = false;    // used since the releaser last looked
    bool armed_ = false;   // the releaser knows of held_
};

}  // namespace kernel
