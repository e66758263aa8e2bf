#include "host/instance_lock.h"

#include "gui/foreign_window.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

constexpr char kRaise[] = "raise\n";
constexpr size_t kRaiseLength = sizeof kRaise - 1;
// How long a secondary keeps trying while the primary is still starting.
constexpr int kConnectTries = 20;
constexpr int kConnectPauseMs = 25;
// How often a start takes the lock again when the file it locked was removed.
constexpr int kLockTries = 20;
// How long the primary waits for a connected peer's few bytes.
constexpr int kReadWaitMs = 100;

uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return std::string(runtime) + "/karvo";
    return "/tmp/karvo-" + std::to_string(getuid());
}

// The folder exists, is ours, is no link and nobody else may enter it.
bool MakePrivateFolder(const std::string& folder, std::string& error) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + folder + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
        error = folder + " is not a private folder of this user";
        return false;
    }
    return true;
}

bool FillSocketAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A peer of the same user that sends exactly the raise request.
bool ReadRaise(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != getuid()) return false;
    char buffer[16];
    size_t have = 0;
    while (have < sizeof buffer) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kReadWaitMs) <= 0) break;
        const ssize_t n = recv(fd, buffer + have, sizeof buffer - have, MSG_DONTWAIT);
        if (n <= 0) break;
        have += static_cast<size_t>(n);
    }
    return have == kRaiseLength && std::memcmp(buffer, kRaise, kRaiseLength) == 0;
}

const DeviceInstance* g_other = nullptr;
bool g_raised = false;
// Above every handle the window table hands out (those fit in 32 bits).
const HWND kOtherMainWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7F00000000ull));

}  // namespace

bool InstancePathsFor(const std::string& root, InstancePaths& out, std::string& error) {
    char real[PATH_MAX];
    if (!realpath(root.c_str(), real)) {
        error = "cannot resolve " + root + ": " + std::strerror(errno);
        return false;
    }
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(Fnv1a(real)));
    out.folder = RuntimeFolder();
    out.lock = out.folder + "/device-" + key + ".lock";
    out.socket = out.folder + "/device-" + key + ".sock";
    return true;
}

DeviceInstance::~DeviceInstance() { Release(); }

void DeviceInstance::Release() {
    if (listenFd_ >= 0) {
        close(listenFd_);
        listenFd_ = -1;
        unlink(paths_.socket.c_str());
    }
    if (lockFd_ >= 0) {
        // Removed while still held: a start that opened this file before
        // finds it gone once it gets the lock and takes a fresh one.
        if (role_ == Role::Primary) unlink(paths_.lock.c_str());
        close(lockFd_);  // drops the lock
        lockFd_ = -1;
    }
    role_ = Role::Unchecked;
}

DeviceInstance::Role DeviceInstance::Claim(const std::string& root, std::string& error) {
    Release();
    if (!InstancePathsFor(root, paths_, error) || !MakePrivateFolder(paths_.folder, error)) return role_;
    for (int attempt = 0;; ++attempt) {
        lockFd_ = open(paths_.lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lockFd_ < 0) {
            error = "cannot open " + paths_.lock + ": " + std::strerror(errno);
            return role_;
        }
        if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            close(lockFd_);
            lockFd_ = -1;
            if (e == EWOULDBLOCK) {
                role_ = Role::Secondary;
                return role_;
            }
            error = "cannot lock " + paths_.lock + ": " + std::strerror(e);
            return role_;
        }
        // The lock holds only while the file is still the one at the path:
        // the instance before may have removed it as it ended.
        struct stat held;
        struct stat named;
        if (fstat(lockFd_, &held) == 0 && lstat(paths_.lock.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            break;
        close(lockFd_);
        lockFd_ = -1;
        if (attempt == kLockTries) {
            error = "cannot lock " + paths_.lock + ": it keeps being replaced";
            return role_;
        }
    }
    role_ = Role::Primary;
    // A socket left by an instance that crashed is stale: we hold the lock.
    sockaddr_un address;
    if (!FillSocketAddress(paths_.socket, address)) {
        error = "socket path too long: " + paths_.socket;
        return role_;
    }
    unlink(paths_.socket.c_str());
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        chmod(paths_.socket.c_str(), 0600) != 0 || listen(listenFd_, 4) != 0) {
        error = "cannot listen on " + paths_.socket + ": " + std::strerror(errno);
        if (listenFd_ >= 0) close(listenFd_);
        listenFd_ = -1;
    }
    return role_;
}

int DeviceInstance::TakeRaiseRequests() {
    if (listenFd_ < 0) return 0;
    int raises = 0;
    for (;;) {
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        if (ReadRaise(fd)) ++raises;
        close(fd);
    }
    return raises;
}

bool DeviceInstance::SendRaise() const {
    if (role_ != Role::Secondary) return false;
    sockaddr_un address;
    if (!FillSocketAddress(paths_.socket, address)) return false;
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const bool sent = send(fd, kRaise, kRaiseLength, MSG_NOSIGNAL) == static_cast<ssize_t>(kRaiseLength);
            close(fd);
            return sent;
        }
        close(fd);
        usleep(kConnectPauseMs * 1000);  // the primary may not listen yet
    }
    return false;
}

void InstallOtherInstanceWindow(const DeviceInstance& instance) {
    g_other = &instance;
    g_raised = false;
    gui::ForeignWindowProvider provider;
    provider.find = [](std::u16string_view className, std::u16string_view title) -> HWND {
        return className == u"FileManagerClass" && title == u"Karvo" ? kOtherMainWindow : nullptr;
    };
    provider.foreground = [](HWND hwnd) {
        const auto bits = reinterpret_cast<uintptr_t>(hwnd) & ~uintptr_t{3};
        if (bits != reinterpret_cast<uintptr_t>(kOtherMainWindow) || !g_other) return false;
        g_raised = g_other->SendRaise();
        return g_raised;
    };
    gui::SetForeignWindowProvider(std::move(provider));
}

void RemoveOtherInstanceWindow() {
    gui::SetForeignWindowProvider({});
    g_other = nullptr;
}

bool OtherInstanceRaised() { return g_raised; }

}  // namespace host
