// One running program per device. The first instance started on a device
// root holds a lock on a file keyed by the root's real path and listens on a
// socket beside it; a later instance finds the lock taken and asks the first
// one, over the socket, to come to the front. Both files lie in a folder
// private to the user (0700, files 0600), and both are removed when the
// first instance ends.
#pragma once

#include <string>

namespace host {

struct InstancePaths {
    std::string folder;  // the user's runtime folder for karvo
    std::string lock;
    std::string socket;
};
// The paths for the device rooted at host folder `root`; false with a
// reason when the root has no real path.
bool InstancePathsFor(const std::string& root, InstancePaths& out, std::string& error);

class DeviceInstance {
public:
    enum class Role { Primary, Secondary, Unchecked };

    DeviceInstance() = default;
    ~DeviceInstance();
    DeviceInstance(const DeviceInstance&) = delete;
    DeviceInstance& operator=(const DeviceInstance&) = delete;

    // Takes the device's lock. Primary: this process runs the device and
    // listens for requests. Secondary: another process holds the lock.
    // Unchecked (with a reason): the private folder or the lock could not be
    // used safely; the caller runs without the check.
    Role Claim(const std::string& root, std::string& error);
    Role CurrentRole() const { return role_; }

    // Primary: reads pending requests without blocking; the number of valid
    // "raise" requests among them.
    int TakeRaiseRequests();
    // Secondary: asks the primary to bring its main window to the front.
    bool SendRaise() const;

    const InstancePaths& Paths() const { return paths_; }

private:
    void Release();

    Role role_ = Role::Unchecked;
    InstancePaths paths_;
    int lockFd_ = -1;
    int listenFd_ = -1;
};

// Secondary: lets FindWindowW(L"FileManagerClass", L"Karvo") find the other
// instance's main window as a stand-in handle whose SetForegroundWindow
// sends the raise request. `instance` must outlive the program's run.
void InstallOtherInstanceWindow(const DeviceInstance& instance);
void RemoveOtherInstanceWindow();
// Whether the program's request reached the other instance.
bool OtherInstanceRaised();

}  // namespace host
