// Folders renamed, replaced, linked or locked by another program between two
// device calls: every call acts on what its path names at that moment.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo_test {
namespace {

class OutsideChangesTest : public TempDeviceTest {
protected:
    void SetUp() override {
        device.WriteHostFile("a/b/f.txt", "one");
        device.WriteHostFile("a/b/g.txt", "one");
        ASSERT_TRUE(ReadDeviceFile(u"\\a\\b\\f.txt", data_));
        ASSERT_EQ(data_, "one");
    }
    // Moves host `from` aside to `to` and makes a new folder tree at `from`.
    void Replace(const std::string& from, const std::string& to) {
        ASSERT_EQ(rename(device.HostPath(from).c_str(), device.HostPath(to).c_str()), 0);
        device.WriteHostFile("a/b/f.txt", "two");
    }
    std::string data_;
};

TEST_F(OutsideChangesTest, AFolderReplacedAboveIsTheNewOne) {
    for (const char* moved : {"a", "a/b"}) {
        SCOPED_TRACE(moved);
        const std::string aside = std::string(moved) + "-old";
        Replace(moved, aside);
        ASSERT_TRUE(ReadDeviceFile(u"\\a\\b\\f.txt", data_));
        EXPECT_EQ(data_, "two");
        EXPECT_EQ(GetFileAttributesW(u"\\a\\b\\g.txt"), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        ASSERT_TRUE(WriteDeviceFile(u"\\a\\b\\new.txt", "new"));
        ASSERT_TRUE(MoveFileW(u"\\a\\b\\new.txt", u"\\a\\b\\moved.txt"));
        ASSERT_TRUE(DeleteFileW(u"\\a\\b\\f.txt"));
        EXPECT_FALSE(device.HostExists("a/b/f.txt"));
        EXPECT_EQ(device.ReadHostFile("a/b/moved.txt"), "new");
        // The folder moved aside is untouched.
        const std::string old = std::string(moved) == "a" ? "a-old/b/" : "a/b-old/";
        EXPECT_EQ(device.ReadHostFile(old + "f.txt"), "one");
        EXPECT_TRUE(device.HostExists(old + "g.txt"));
        EXPECT_FALSE(device.HostExists(old + "moved.txt"));
        ASSERT_TRUE(DeleteFileW(u"\\a\\b\\moved.txt"));
        device.WriteHostFile("a/b/f.txt", "one");
        device.WriteHostFile("a/b/g.txt", "one");
        ASSERT_TRUE(ReadDeviceFile(u"\\a\\b\\f.txt", data_));
    }
}

TEST_F(OutsideChangesTest, AFolderRemovedMakesThePathMissing) {
    ASSERT_EQ(rename(device.HostPath("a").c_str(), device.HostPath("gone").c_str()), 0);
    EXPECT_FALSE(ReadDeviceFile(u"\\a\\b\\f.txt", data_));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(DeleteFileW(u"\\a\\b\\f.txt"));
    EXPECT_TRUE(device.HostExists("gone/b/f.txt"));
}

// A folder replaced by a link: followed only while it stays in the device.
TEST_F(OutsideChangesTest, AFolderReplacedByALinkFollowsTheLinkRules) {
    const std::string outside = MakeHostTempDir("karvo-outside");
    device.WriteHostFile("elsewhere/f.txt", "inside");
    ASSERT_EQ(rename(device.HostPath("a/b").c_str(), device.HostPath("a/b-old").c_str()), 0);
    ASSERT_EQ(mkdir((outside + "/b").c_str(), 0777), 0);
    std::FILE* f = std::fopen((outside + "/b/f.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("secret", f);
    std::fclose(f);
    ASSERT_EQ(symlink((outside + "/b").c_str(), device.HostPath("a/b").c_str()), 0);
    EXPECT_FALSE(ReadDeviceFile(u"\\a\\b\\f.txt", data_));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(DeleteFileW(u"\\a\\b\\f.txt"));
    ASSERT_EQ(unlink(device.HostPath("a/b").c_str()), 0);
    ASSERT_EQ(symlink("../elsewhere", device.HostPath("a/b").c_str()), 0);
    ASSERT_TRUE(ReadDeviceFile(u"\\a\\b\\f.txt", data_));
    EXPECT_EQ(data_, "inside");
    std::FILE* check = std::fopen((outside + "/b/f.txt").c_str(), "r");
    EXPECT_NE(check, nullptr);
    if (check) std::fclose(check);
    RemoveHostTree(outside);
}

// A path found in another case gives way to an exact name made later.
TEST_F(OutsideChangesTest, AnExactNameMadeLaterIsPreferred) {
    device.WriteHostFile("Case/x.txt", "folded");
    ASSERT_TRUE(ReadDeviceFile(u"\\case\\x.txt", data_));
    EXPECT_EQ(data_, "folded");
    usleep(20000);  // a later clock tick than the device's last look
    device.WriteHostFile("case/x.txt", "exact");
    ASSERT_TRUE(ReadDeviceFile(u"\\case\\x.txt", data_));
    EXPECT_EQ(data_, "exact");
    ASSERT_TRUE(ReadDeviceFile(u"\\CASE\\x.txt", data_));
    EXPECT_FALSE(data_.empty());
}

// The owner's search bit taken away from the folder holding the entry.
TEST_F(OutsideChangesTest, AFolderLockedLaterHidesItsEntries) {
    ASSERT_EQ(chmod(device.HostPath("a/b").c_str(), 0600), 0);
    EXPECT_EQ(GetFileAttributesW(u"\\a\\b\\f.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(DeleteFileW(u"\\a\\b\\f.txt"));
    ASSERT_EQ(chmod(device.HostPath("a/b").c_str(), 0755), 0);
    EXPECT_NE(GetFileAttributesW(u"\\a\\b\\f.txt"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace karvo_test

namespace karvo_test {
namespace {

// A walk that deletes what it lists acts on the folder it is listing, with
// the rules of DeleteFileW and RemoveDirectoryW, even once another program
// has renamed that folder.
TEST_F(TempDeviceTest, DeletingWhatASearchListsActsOnTheListedFolder) {
    device.WriteHostFile("w/a.txt", "a");
    device.WriteHostFile("w/b.txt", "b");
    device.WriteHostFile("w/ro.txt", "r");
    device.WriteHostFile("w/sub/keep", "k");
    device.MakeHostDir("w/empty");
    device.WriteHostFile("target", "t");
    ASSERT_EQ(symlink("../target", device.HostPath("w/link").c_str()), 0);
    ASSERT_EQ(chmod(device.HostPath("w/ro.txt").c_str(), 0444), 0);
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(u"\\W\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    ASSERT_EQ(rename(device.HostPath("w").c_str(), device.HostPath("w-moved").c_str()), 0);
    device.WriteHostFile("w/a.txt", "new folder of the old name");
    struct Case {
        const char16_t* name;
        bool folder;
        DWORD error;  // 0: removed
    } cases[] = {
        {u"A.TXT", false, 0},  // found in another case
        {u"b.txt", false, 0},
        {u"ro.txt", false, ERROR_ACCESS_DENIED},  // read-only
        {u"sub", false, ERROR_ACCESS_DENIED},     // a folder is no file
        {u"sub", true, ERROR_DIR_NOT_EMPTY},
        {u"empty", true, 0},
        {u"link", false, 0},  // the link, not its target
        {u"missing", false, ERROR_FILE_NOT_FOUND},
        {u"..", false, ERROR_INVALID_NAME},
        {u"sub\\keep", false, ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        const BOOL ok = c.folder ? RemoveFoundDirectoryW(search, c.name) : DeleteFoundFileW(search, c.name);
        EXPECT_EQ(ok, c.error == 0);
        if (!ok) {
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
    FindClose(search);
    EXPECT_FALSE(device.HostExists("w-moved/a.txt"));
    EXPECT_FALSE(device.HostExists("w-moved/b.txt"));
    EXPECT_FALSE(device.HostExists("w-moved/empty"));
    EXPECT_FALSE(device.HostExists("w-moved/link"));
    EXPECT_TRUE(device.HostExists("w-moved/ro.txt"));
    EXPECT_TRUE(device.HostExists("w-moved/sub/keep"));
    EXPECT_EQ(device.ReadHostFile("target"), "t");
    EXPECT_EQ(device.ReadHostFile("w/a.txt"), "new folder of the old name");
    EXPECT_FALSE(DeleteFoundFileW(search, u"a.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A run of deletions in the listed folder reads the folder's status once, for
// a short while: a write bit taken away from outside is seen after it.
TEST_F(TempDeviceTest, DeletingWhatASearchListsSeesAFolderLockedFromOutside) {
    for (const char* name : {"w/a.txt", "w/b.txt"}) device.WriteHostFile(name, "x");
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(u"\\w\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(DeleteFoundFileW(search, u"a.txt"));
    ASSERT_EQ(chmod(device.HostPath("w").c_str(), 0555), 0);
    usleep(300 * 1000);
    EXPECT_FALSE(DeleteFoundFileW(search, u"b.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(device.HostExists("w/b.txt"));
    ASSERT_EQ(chmod(device.HostPath("w").c_str(), 0755), 0);
    FindClose(search);
}

// The folder's case-insensitive index stays exact when the listing deletes
// in it: a name another program made just before is still found.
TEST_F(TempDeviceTest, DeletingWhatASearchListsKeepsTheFolderIndexExact) {
    for (const char* name : {"w/a.txt", "w/b.txt"}) device.WriteHostFile(name, "x");
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(u"\\w\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The listing reads the folder's status, then the index is built.
    EXPECT_FALSE(DeleteFoundFileW(search, u"missing"));
    ASSERT_NE(GetFileAttributesW(u"\\w\\B.TXT"), INVALID_FILE_ATTRIBUTES);
    usleep(20 * 1000);  // past the file system's clock tick
    device.WriteHostFile("w/Foo", "made outside");
    EXPECT_TRUE(DeleteFoundFileW(search, u"b.txt"));
    EXPECT_NE(GetFileAttributesW(u"\\w\\FOO"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(u"\\w\\B.TXT"), INVALID_FILE_ATTRIBUTES);
    FindClose(search);
}

TEST_F(TempDeviceTest, DeletingWhatASearchListsRefusesOpenFilesAndCards) {
    device.WriteHostFile("w/open.txt", "o");
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(u"\\w\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    {
        FileHandle open(OpenForRead(u"\\w\\open.txt"));
        EXPECT_FALSE(DeleteFoundFileW(search, u"open.txt"));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    platform::InjectFault("DeleteFileW", 1, ERROR_WRITE_PROTECT);
    EXPECT_FALSE(DeleteFoundFileW(search, u"open.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_PROTECT));
    EXPECT_TRUE(DeleteFoundFileW(search, u"open.txt"));
    FindClose(search);
    const std::string card = device.AddCard(u"Card");
    HANDLE root = FindFirstFileW(u"\\*", &data);
    ASSERT_NE(root, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(RemoveFoundDirectoryW(root, u"card"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    FindClose(root);
    // A search for one named entry lists no folder to act in.
    HANDLE one = FindFirstFileW(u"\\w", &data);
    ASSERT_NE(one, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(DeleteFoundFileW(one, u"x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    FindClose(one);
}

}  // namespace
}  // namespace karvo_test
