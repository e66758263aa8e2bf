// One program per device: the lock and socket of the first instance, and a
// second karvo on the same device that only brings the first forward.
#include "karvo_run.h"

#include "host/instance_lock.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// Sends raw bytes to the primary's socket, as any local process could.
void SendBytes(const std::string& socketPath, const std::string& bytes) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    close(fd);
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(DeviceInstance, FirstHoldsTheDeviceAndHearsOnlyRaiseRequests) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "device");
    const std::string root = (dir / "device").string();
    std::string error;
    auto holder = std::make_unique<host::DeviceInstance>();
    host::DeviceInstance& first = *holder;
    ASSERT_EQ(first.Claim(root, error), host::DeviceInstance::Role::Primary) << error;
    EXPECT_EQ(ModeOf(first.Paths().folder), 0700u);
    EXPECT_EQ(ModeOf(first.Paths().lock), 0600u);
    EXPECT_EQ(ModeOf(first.Paths().socket), 0600u);

    // The same device by another spelling of its path is the same device.
    host::DeviceInstance second;
    ASSERT_EQ(second.Claim(root + "/.", error), host::DeviceInstance::Role::Secondary) << error;
    EXPECT_EQ(first.TakeRaiseRequests(), 0);
    EXPECT_TRUE(second.SendRaise());
    EXPECT_EQ(first.TakeRaiseRequests(), 1);

    // Anything else on the socket is ignored.
    for (const std::string& junk :
         {std::string("raise"), std::string("raise\nraise\n"), std::string("RAISE\n"), std::string(4096, 'x')})
        SendBytes(first.Paths().socket, junk);
    EXPECT_EQ(first.TakeRaiseRequests(), 0);

    // Another device is not held.
    std::filesystem::create_directories(dir / "other");
    host::DeviceInstance elsewhere;
    EXPECT_EQ(elsewhere.Claim((dir / "other").string(), error), host::DeviceInstance::Role::Primary) << error;

    // Once the first ends, its runtime files are gone and the next start
    // holds the device itself; one after that sees it held.
    const std::string socketPath = first.Paths().socket;
    const std::string lockPath = first.Paths().lock;
    holder.reset();
    EXPECT_FALSE(std::filesystem::exists(socketPath));
    EXPECT_FALSE(std::filesystem::exists(lockPath));
    host::DeviceInstance third;
    EXPECT_EQ(third.Claim(root, error), host::DeviceInstance::Role::Primary) << error;
    auto fourth = std::make_unique<host::DeviceInstance>();
    EXPECT_EQ(fourth->Claim(root, error), host::DeviceInstance::Role::Secondary) << error;
    // The one that saw the device held removes nothing when it ends.
    fourth.reset();
    EXPECT_TRUE(std::filesystem::exists(lockPath));
    EXPECT_TRUE(std::filesystem::exists(socketPath));
}

TEST(DeviceInstance, SecondKarvoOnTheSameDeviceRaisesTheFirstAndWritesNothing) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "device");
    const std::string root = (dir / "device").string();
    std::string error;
    host::DeviceInstance running;  // stands for a karvo already on this device
    ASSERT_EQ(running.Claim(root, error), host::DeviceInstance::Role::Primary) << error;

    dir.Write("script.txt", "wait 100\nquit\n");
    const auto r = RunKarvo({"--headless", "--root", root, "--script", (dir / "script.txt").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "karvo: Karvo is already running on this device; brought it to the front\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(running.TakeRaiseRequests(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(root)) << "no program folder, no settings file";
}

TEST(DeviceInstance, AFailureToListenIsReported) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "device");
    const std::string root = (dir / "device").string();
    host::InstancePaths paths;
    std::string error;
    ASSERT_TRUE(host::InstancePathsFor(root, paths, error)) << error;
    // Something that is no socket stands where this device's socket goes.
    std::filesystem::create_directories(paths.socket);

    dir.Write("script.txt", "wait 100\nquit\n");
    const auto r = RunKarvo({"--headless", "--root", root, "--script", (dir / "script.txt").string()});
    std::filesystem::remove(paths.socket);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.rfind("karvo: cannot listen on " + paths.socket + ": ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(paths.lock)) << "removed at exit";
}

}  // namespace
