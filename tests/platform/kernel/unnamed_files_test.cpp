// Files made without a name and linked to one once complete, and files
// opened in the folder a search lists.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo_test {
namespace {

using UnnamedFilesTest = TempDeviceTest;

bool Write(HANDLE h, const std::string& data) {
    DWORD written = 0;
    return WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) && written == data.size();
}

TEST_F(UnnamedFilesTest, SeenOnlyOnceLinked) {
    device.MakeHostDir("d");
    {
        FileHandle file(CreateUnnamedFileW(u"\\D\\new.txt"));
        ASSERT_TRUE(file.Valid());
        ASSERT_TRUE(Write(file.Get(), "data"));
        EXPECT_TRUE(ListNames(u"\\d\\*").empty());
        ASSERT_TRUE(LinkUnnamedFileW(file.Get(), u"\\d\\New.txt"));
        EXPECT_EQ(device.ReadHostFile("d/New.txt"), "data");
        // Linked once: it is a named file now.
        EXPECT_FALSE(LinkUnnamedFileW(file.Get(), u"\\d\\again.txt"));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        // Still open for writing, and found in any case at once.
        EXPECT_TRUE(Write(file.Get(), "+"));
        EXPECT_NE(GetFileAttributesW(u"\\d\\NEW.TXT"), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(device.ReadHostFile("d/New.txt"), "data+");
    // Closed without a name, it leaves nothing.
    {
        FileHandle file(CreateUnnamedFileW(u"\\d\\gone.txt"));
        ASSERT_TRUE(file.Valid());
        ASSERT_TRUE(Write(file.Get(), "lost"));
    }
    EXPECT_EQ(ListNames(u"\\d\\*"), std::vector<std::u16string>{u"New.txt"});
}

TEST_F(UnnamedFilesTest, NeverReplacesAnything) {
    device.WriteHostFile("d/Old.txt", "old");
    device.MakeHostDir("d/sub");
    // Made for a name that is taken, in any case: refused as CREATE_NEW is.
    EXPECT_EQ(CreateUnnamedFileW(u"\\d\\old.TXT"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    FileHandle file(CreateUnnamedFileW(u"\\d\\free.txt"));
    ASSERT_TRUE(file.Valid());
    ASSERT_TRUE(Write(file.Get(), "new"));
    usleep(20000);  // the host's changes fall in a later clock tick
    device.WriteHostFile("d/FREE.TXT", "came meanwhile");
    for (const char16_t* taken : {u"\\d\\Old.txt", u"\\d\\OLD.txt", u"\\d\\free.txt", u"\\d\\SUB", u"\\"}) {
        SCOPED_TRACE(Utf8(taken));
        EXPECT_FALSE(LinkUnnamedFileW(file.Get(), taken));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    }
    EXPECT_EQ(device.ReadHostFile("d/Old.txt"), "old");
    EXPECT_EQ(device.ReadHostFile("d/FREE.TXT"), "came meanwhile");
    EXPECT_FALSE(LinkUnnamedFileW(file.Get(), u"\\missing\\x.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(LinkUnnamedFileW(file.Get(), u"\\d\\..\\x.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
    ASSERT_TRUE(LinkUnnamedFileW(file.Get(), u"\\d\\sub\\x.txt"));
    EXPECT_EQ(device.ReadHostFile("d/sub/x.txt"), "new");
    // A handle of a named file is never linked again.
    FileHandle named(OpenForRead(u"\\d\\Old.txt"));
    EXPECT_FALSE(LinkUnnamedFileW(named.Get(), u"\\d\\copy.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The name is given where the path leads when the file is linked: a folder
// moved aside since the file was made keeps none of it.
TEST_F(UnnamedFilesTest, LinkedWhereThePathLeadsThen) {
    device.MakeHostDir("a/b");
    FileHandle file(CreateUnnamedFileW(u"\\a\\b\\f.txt"));
    ASSERT_TRUE(file.Valid());
    ASSERT_TRUE(Write(file.Get(), "one"));
    ASSERT_EQ(rename(device.HostPath("a/b").c_str(), device.HostPath("a/b-old").c_str()), 0);
    device.MakeHostDir("a/b");
    ASSERT_TRUE(LinkUnnamedFileW(file.Get(), u"\\a\\b\\f.txt"));
    EXPECT_EQ(device.ReadHostFile("a/b/f.txt"), "one");
    EXPECT_FALSE(device.HostExists("a/b-old/f.txt"));
    // A folder replaced by a link out of the device is not linked through.
    FileHandle other(CreateUnnamedFileW(u"\\a\\b\\g.txt"));
    ASSERT_TRUE(other.Valid());
    const std::string outside = MakeHostTempDir("karvo-outside");
    ASSERT_EQ(rename(device.HostPath("a/b").c_str(), device.HostPath("a/b-2").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), device.HostPath("a/b").c_str()), 0);
    EXPECT_FALSE(LinkUnnamedFileW(other.Get(), u"\\a\\b\\g.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(std::ifstream(outside + "/g.txt").good());
}

TEST_F(UnnamedFilesTest, RefusalsAndFaults) {
    device.MakeHostDir("ro");
    ASSERT_TRUE(SetFileAttributesW(u"\\ro", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
    ASSERT_EQ(chmod(device.HostPath("ro").c_str(), 0555), 0);
    EXPECT_EQ(CreateUnnamedFileW(u"\\ro\\f"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(CreateUnnamedFileW(u"\\missing\\f"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(CreateUnnamedFileW(u"\\"), INVALID_HANDLE_VALUE);
    // Its create fails as CreateFileW's does; its link has a fault of its own.
    platform::InjectFault("CreateFileW", 1, ERROR_DISK_FULL);
    EXPECT_EQ(CreateUnnamedFileW(u"\\f"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    FileHandle file(CreateUnnamedFileW(u"\\f"));
    ASSERT_TRUE(file.Valid());
    platform::InjectFault("LinkUnnamedFileW", 1, ERROR_WRITE_PROTECT);
    EXPECT_FALSE(LinkUnnamedFileW(file.Get(), u"\\f"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_PROTECT));
    EXPECT_FALSE(device.HostExists("f"));
    EXPECT_TRUE(LinkUnnamedFileW(file.Get(), u"\\f"));
    EXPECT_TRUE(device.HostExists("f"));
}

// Opened relative to the folder the search lists, as DeleteFoundFileW
// removes: the listed folder moved aside is still the one read.
TEST_F(UnnamedFilesTest, FoundFilesOpenInTheListedFolder) {
    device.WriteHostFile("w/a.txt", "listed");
    device.WriteHostFile("w/sub/keep", "k");
    device.WriteHostFile("target", "t");
    ASSERT_EQ(symlink("../target", device.HostPath("w/link").c_str()), 0);
    ASSERT_EQ(symlink("/etc/hostname", device.HostPath("w/out").c_str()), 0);
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(u"\\w\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    ASSERT_EQ(rename(device.HostPath("w").c_str(), device.HostPath("w-moved").c_str()), 0);
    device.WriteHostFile("w/a.txt", "new folder of the old name");
    struct Case {
        const char16_t* name;
        const char* contents;  // nullptr: refused with `error`
        DWORD error;
    } cases[] = {
        {u"a.txt", "listed", 0},
        {u"A.TXT", "listed", 0},  // found in another case
        {u"link", "t", 0},        // a link inside the device is followed
        {u"out", nullptr, ERROR_ACCESS_DENIED},
        {u"sub", nullptr, ERROR_ACCESS_DENIED},  // a folder is no file
        {u"missing", nullptr, ERROR_FILE_NOT_FOUND},
        {u"..", nullptr, ERROR_INVALID_NAME},
        {u"sub\\keep", nullptr, ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        FileHandle file(OpenFoundFileW(search, c.name, GENERIC_READ, 0));
        if (!c.contents) {
            EXPECT_FALSE(file.Valid());
            EXPECT_EQ(GetLastError(), c.error);
            continue;
        }
        ASSERT_TRUE(file.Valid());
        char buffer[64] = {};
        DWORD read = 0;
        ASSERT_TRUE(ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr));
        EXPECT_EQ(std::string(buffer, read), c.contents);
    }
    {
        // Sharing as for any open, and the fault of CreateFileW.
        FileHandle first(OpenFoundFileW(search, u"a.txt", GENERIC_READ, 0));
        ASSERT_TRUE(first.Valid());
        EXPECT_EQ(OpenFoundFileW(search, u"a.txt", GENERIC_READ, 0), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    platform::InjectFault("CreateFileW", 1, ERROR_ACCESS_DENIED);
    EXPECT_EQ(OpenFoundFileW(search, u"a.txt", GENERIC_READ, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    FindClose(search);
    EXPECT_EQ(OpenFoundFileW(search, u"a.txt", GENERIC_READ, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
}  // namespace karvo_test
