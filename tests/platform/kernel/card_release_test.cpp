// A card the device is not working in holds nothing open on its medium, so
// that the desktop can unmount (eject) it; once its folder is gone or is
// another medium, the card behaves as the removed card it is.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/change_notification.h>
#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace karvo_test {
namespace {

TEST(CardReleaseTest, AnIdleCardCanBeUnmountedAndAnotherMediumThereIsNotTakenForIt) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting needs root";
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace here";
    // What a failed step leaves mounted goes with the test's own namespace.
    TempDevice device;
    const std::string point = MakeHostTempDir("karvo-medium");
    ASSERT_EQ(mount("tmpfs", point.c_str(), "tmpfs", 0, "size=1m"), 0);
    ASSERT_TRUE(platform::InsertCard(u"Medium", point));

    // Work in the card: a subfolder, a file written and read back, listings.
    ASSERT_TRUE(CreateDirectoryW(u"\\Medium\\Sub", nullptr));
    ASSERT_TRUE(WriteDeviceFile(u"\\Medium\\Sub\\a.txt", "old medium"));
    std::string data;
    ASSERT_TRUE(ReadDeviceFile(u"\\medium\\SUB\\A.TXT", data));
    EXPECT_EQ(data, "old medium");
    EXPECT_EQ(ListNames(u"\\Medium\\*"), (std::vector<std::u16string>{u"Sub"}));
    EXPECT_EQ(ListNames(u"\\Medium\\Sub\\*"), (std::vector<std::u16string>{u"a.txt"}));
    EXPECT_NE(GetFileAttributesW(u"\\Medium"), INVALID_FILE_ATTRIBUTES);
    ULARGE_INTEGER total{};
    EXPECT_TRUE(GetDiskFreeSpaceExW(u"\\Medium\\Sub", nullptr, &total, nullptr));
    EXPECT_EQ(ListNames(u"\\*").size(), 1u);  // the card in the root's listing

    // A watch on the card's folder, as a pane showing it keeps, pins nothing.
    HANDLE watch = FindFirstChangeNotificationW(u"\\Medium\\Sub", FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
    ASSERT_NE(watch, INVALID_HANDLE_VALUE);

    // Idle for a moment: a plain unmount succeeds (tried until a few
    // seconds are gone, for a loaded machine).
    int unmounted = -1, err = 0;
    for (int i = 0; i < 250 && unmounted != 0; ++i) {
        usleep(20000);
        unmounted = umount2(point.c_str(), 0);
        err = errno;
    }
    if (unmounted != 0) umount2(point.c_str(), MNT_DETACH);
    FindCloseChangeNotification(watch);
    ASSERT_EQ(unmounted, 0) << std::strerror(err);

    // The card's folder is now the empty folder below: no longer the card.
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesW(u"\\Medium\\Sub\\a.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    SetLastError(0);
    EXPECT_FALSE(CreateDirectoryW(u"\\Medium\\New", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(std::filesystem::exists(point + "/New"));

    // Another medium at the same place, with the same names, is not the card.
    ASSERT_EQ(mount("tmpfs", point.c_str(), "tmpfs", 0, "size=1m"), 0);
    std::filesystem::create_directory(point + "/Sub");
    std::ofstream(point + "/Sub/a.txt") << "new medium";
    SetLastError(0);
    EXPECT_FALSE(ReadDeviceFile(u"\\Medium\\Sub\\a.txt", data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(ListNames(u"\\Medium\\*").empty());
    SetLastError(0);
    EXPECT_FALSE(WriteDeviceFile(u"\\Medium\\b.txt", "x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(std::filesystem::exists(point + "/b.txt"));

    // Inserted anew, the new medium is a card of its own.
    EXPECT_TRUE(platform::RemoveCard(u"Medium"));
    ASSERT_TRUE(platform::InsertCard(u"Medium", point));
    EXPECT_TRUE(ReadDeviceFile(u"\\Medium\\Sub\\a.txt", data));
    EXPECT_EQ(data, "new medium");
    EXPECT_TRUE(platform::RemoveCard(u"Medium"));
    // A removed card holds nothing at once.
    EXPECT_EQ(umount2(point.c_str(), 0), 0) << std::strerror(errno);
    RemoveHostTree(point);
}

}  // namespace
}  // namespace karvo_test
