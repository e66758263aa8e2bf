// Hostile folders: deep trees, huge folders, unreadable entries, entries
// that vanish, cards that go away. Every failure must be a code, never a
// hang, a crash or a success.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo_test {
namespace {

using BadInputTest = TempDeviceTest;

// Puts the file calls in front of host trees that are very deep, very large, locked or
// disappearing. Each test prepares the trouble on the host side, with POSIX calls or the device
// helpers, then makes the device calls and checks both the result and GetLastError. The error is
// read straight after the failing call, before another call can replace it. Where a refused call
// could have changed something, the host is inspected as well. The card test makes its own device
// because it needs a named card.
TEST_F(BadInputTest, HundredLevelsOfLongNamesWorkBothWays) {
    // Host paths of this tree are far longer than the host's path limit.
    const std::string component(200, 'd');
    // The tree is built relative to an open folder, so no host call gets more than one 200-byte
    // name. The full path would be 100 * 201 = 20100 bytes.
    int fd = open(device.Root().c_str(), O_RDONLY | O_DIRECTORY);
    std::u16string devicePath;
    for (int level = 0; level < 100; ++level) {
        ASSERT_EQ(mkdirat(fd, component.c_str(), 0777), 0);
        // The child is opened before its parent is closed, because openat needs the parent's
        // descriptor. Just one descriptor is carried from level to level.
        const int next = openat(fd, component.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
        devicePath += u'\\';
        devicePath += Utf16(component);
    }
    close(fd);
    ASSERT_TRUE(WriteDeviceFile(devicePath + u"\\leaf.txt", "deep"));
    std::string data;
    // The upper-case name checks that lookup ignores case at this depth too.
    ASSERT_TRUE(ReadDeviceFile(devicePath + u"\\LEAF.TXT", data));
    EXPECT_EQ(data, "deep");
    EXPECT_EQ(ListNames(devicePath + u"\\*"), std::vector<std::u16string>{u"leaf.txt"});
    // Delete the tree from the bottom up, as a delete walk does.
    ASSERT_TRUE(DeleteFileW((devicePath + u"\\leaf.txt").c_str()));
    for (int level = 0; level < 100; ++level) {
        ASSERT_TRUE(RemoveDirectoryW(devicePath.c_str())) << level;
        // Drops one level, the 200 characters and their backslash, so after 100 rounds the path is
        // empty.
        devicePath.resize(devicePath.size() - component.size() - 1);
    }
    EXPECT_TRUE(ListNames(u"\\*").empty());
}

TEST_F(BadInputTest, FolderOfHundredThousandEntriesListsEachOnce) {
    device.MakeHostDir("big");
    const int dir = open(device.HostPath("big").c_str(), O_RDONLY | O_DIRECTORY);
    char name[32];
    for (int i = 0; i < 100000; ++i) {
        // Zero padding makes text order equal number order, which lets the first and last names of
        // the sorted set be checked below.
        snprintf(name, sizeof name, "entry-%06d", i);
        close(openat(dir, name, O_CREAT | O_WRONLY, 0644));
    }
    close(dir);
    WIN32_FIND_DATAW data;
    // These names have no dot, so "*.*" must match them as well.
    HANDLE h = FindFirstFileW(u"\\big\\*.*", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The set and the counter work together: one name listed twice and another missed would still
    // count 100000, but would leave 99999 in the set.
    std::set<std::u16string> names;
    size_t count = 0;
    do {
        names.insert(data.cFileName);
        ++count;
    } while (FindNextFileW(h, &data));
    // The loop stops on any failure; this code tells a finished listing from a broken one. It is
    // read before FindClose, which might change it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    FindClose(h);
    EXPECT_EQ(count, 100000u);
    EXPECT_EQ(names.size(), 100000u);
    EXPECT_EQ(*names.begin(), u"entry-000000");
    EXPECT_EQ(*names.rbegin(), u"entry-099999");
}

TEST_F(BadInputTest, UnreadableEntriesRefuseWithAccessDenied) {
    // The device checks the owner's permissions itself, so this holds when
    // the tests run as root too.
    device.WriteHostFile("locked/inside", "x");
    device.WriteHostFile("secret", "s");
    // Mode 0200 leaves the owner write access without read access. Attributes can still be asked
    // for, and the write bit keeps the read-only attribute off, but opening for reading must fail.
    chmod(device.HostPath("secret").c_str(), 0200);
    chmod(device.HostPath("locked").c_str(), 0000);
    EXPECT_EQ(ListNames(u"\\*"), (std::vector<std::u16string>{u"locked", u"secret"}));
    EXPECT_EQ(GetFileAttributesW(u"\\secret"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(OpenForRead(u"\\secret"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    WIN32_FIND_DATAW data;
    EXPECT_EQ(FindFirstFileW(u"\\locked\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(RemoveDirectoryW(u"\\locked"));
}

// A folder readable but not searchable by its owner: the device hides what
// is inside it, whatever the host user, while the folder itself still lists.
TEST_F(BadInputTest, UnsearchableFolderHidesItsContents) {
    device.WriteHostFile("shut/file.txt", "x");
    device.WriteHostFile("shut/sub/deep.txt", "y");
    // Done after both files are written, since the folder can't be entered once its search bit is
    // gone.
    chmod(device.HostPath("shut").c_str(), 0600);
    EXPECT_EQ(ListNames(u"\\*"), (std::vector<std::u16string>{u"shut"}));
    EXPECT_EQ(GetFileAttributesW(u"\\shut"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    // The last path differs in case from the host names, so the case-insensitive lookup has to
    // give the same refusal.
    for (const char16_t* path : {u"\\shut\\file.txt", u"\\shut\\sub", u"\\shut\\sub\\deep.txt", u"\\SHUT\\File.txt"}) {
        const std::string what = Utf8(path);
        EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES) << what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << what;
        EXPECT_EQ(OpenForRead(path), INVALID_HANDLE_VALUE) << what;
    }
    WIN32_FIND_DATAW data;
    EXPECT_EQ(FindFirstFileW(u"\\shut\\sub\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(FindFirstFileW(u"\\shut\\file.txt", &data), INVALID_HANDLE_VALUE);
    // A refused change is checked twice from here on: the call must fail, and the host must show
    // that nothing was made, removed or moved.
    EXPECT_EQ(CreateFileW(u"\\shut\\new.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(device.HostExists("shut/new.txt"));
    EXPECT_FALSE(DeleteFileW(u"\\shut\\file.txt"));
    EXPECT_TRUE(device.HostExists("shut/file.txt"));
    EXPECT_FALSE(CreateDirectoryW(u"\\shut\\made", nullptr));
    EXPECT_FALSE(MoveFileW(u"\\shut\\file.txt", u"\\out.txt"));
    EXPECT_TRUE(device.HostExists("shut/file.txt"));
}

TEST_F(BadInputTest, EntryVanishingBetweenListingAndOpening) {
    device.WriteHostFile("gone", "x");
    WIN32_FIND_DATAW data;
    // Proves that the entry was visible first, so the failures below come from the unlink and not
    // from a wrong path.
    ASSERT_TRUE(FindEntry(u"\\gone", data));
    unlink(device.HostPath("gone").c_str());
    EXPECT_EQ(OpenForRead(u"\\gone"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(DeleteFileW(u"\\gone"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(SetFileAttributesW(u"\\gone", 0));
}

TEST_F(BadInputTest, EntriesVanishingDuringAListingAreSkipped) {
    for (int i = 0; i < 3000; ++i) device.WriteHostFile("d/f" + std::to_string(i), "");
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(u"\\d\\*", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Removes the even numbers, 1500 of 3000, after the search has started and returned its first
    // entry.
    for (int i = 0; i < 3000; i += 2) unlink(device.HostPath("d/f" + std::to_string(i)).c_str());
    // Starts at 1 because FindFirstFileW has already delivered an entry.
    size_t count = 1;
    while (FindNextFileW(h, &data)) {
        ++count;
        // A vanished name is tolerated while the count is below 200, as it may have been read
        // before the unlink. From the 200th entry on, each listed name must still exist on the
        // host.
        EXPECT_TRUE(device.HostExists("d/" + Utf8(data.cFileName)) || count < 200);
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    FindClose(h);
    // The 1500 survivors must all be listed; the upper bound rules out more entries than there
    // ever were.
    EXPECT_GE(count, 1500u);
    EXPECT_LE(count, 3000u);
}

TEST(BadInputCards, CardFolderRemovedWhileListed) {
    TempDevice device(u"Card");
    for (int i = 0; i < 3000; ++i) std::ofstream(device.CardDir() + "/f" + std::to_string(i));
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(u"\\Card\\*", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    RemoveHostTree(device.CardDir());
    // How many names still come out is left open. What matters is that the loop ends, and ends
    // with the normal code.
    while (FindNextFileW(h, &data)) {}
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    // Writing must fail instead of making the lost card folder anew. The test asks only for some
    // nonzero code.
    EXPECT_FALSE(WriteDeviceFile(u"\\Card\\new", "x"));
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_TRUE(ListNames(u"\\Card\\*").empty());

    // Removing the card itself while a search on it is open is safe too.
    const std::string second = device.AddCard(u"Two");
    std::ofstream(second + "/a");
    std::ofstream(second + "/b");
    h = FindFirstFileW(u"\\Two\\*", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(platform::RemoveCard(u"Two"));
    // The result is ignored on purpose: another entry or the end would both do, as long as the
    // handle can still be closed.
    FindNextFileW(h, &data);
    EXPECT_TRUE(FindClose(h));
    // With the card itself gone, the first part of the path is unknown, hence path not found and
    // not file not found.
    EXPECT_EQ(GetFileAttributesW(u"\\Two\\a"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(BadInputTest, NamesLongerThanTheHostAllowsAreRefused) {
    // One byte more than the usual host limit of 255 bytes for a name.
    const std::u16string name(256, u'n');
    EXPECT_FALSE(WriteDeviceFile(u"\\" + name, "x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_FALSE(CreateDirectoryW((u"\\" + name).c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    // 128 two-byte characters are 256 host bytes.
    EXPECT_FALSE(WriteDeviceFile(u"\\" + std::u16string(128, u'\u00E9'), "x"));
    // 127 two-byte characters make 254 bytes, which fits. The limit is therefore counted in host
    // bytes, not in characters.
    EXPECT_TRUE(WriteDeviceFile(u"\\" + std::u16string(127, u'\u00E9'), "x"));
}

}  // namespace
}  // namespace karvo_test
