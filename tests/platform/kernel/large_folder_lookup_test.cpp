// Case-insensitive lookup in large folders, whose names the device keeps in
// a cache: it must follow the device's own changes and the host's.
#include "kernel/folded_names.h"
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/kernel.h>

#include <gtest/gtest.h>
#include <unistd.h>

namespace karvo_test {
namespace {

class LargeFolderLookupTest : public TempDeviceTest {
protected:
    void SetUp() override {
        device.MakeHostDir("big");
        for (int i = 0; i < 400; ++i) ASSERT_TRUE(WriteDeviceFile(Name(i), "x"));
    }
    static std::u16string Name(int i) { return u"\\big\\file-" + Utf16(std::to_string(i)) + u".txt"; }
    // Host changes made in a later clock tick than the device's last one.
    void LaterTick() const { usleep(20000); }
};

TEST_F(LargeFolderLookupTest, FindsEveryNameInAnyCase) {
    EXPECT_NE(GetFileAttributesW(u"\\BIG\\FILE-0.TXT"), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW(u"\\big\\File-399.Txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(u"\\big\\FILE-400.TXT"), INVALID_FILE_ATTRIBUTES);
    // A create in another case reaches the existing file, no second one.
    ASSERT_TRUE(WriteDeviceFile(u"\\big\\FILE-7.TXT", "again"));
    EXPECT_EQ(device.ReadHostFile("big/file-7.txt"), "again");
    EXPECT_FALSE(device.HostExists("big/FILE-7.TXT"));
    EXPECT_EQ(ListNames(u"\\big\\*").size(), 400u);
}

TEST_F(LargeFolderLookupTest, FollowsTheDevicesOwnChanges) {
    ASSERT_TRUE(MoveFileW(u"\\big\\file-1.txt", u"\\big\\FILE-1.TXT"));
    EXPECT_NE(GetFileAttributesW(u"\\big\\file-1.txt"), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(DeleteFileW(u"\\big\\file-2.TXT"));
    EXPECT_EQ(GetFileAttributesW(u"\\big\\FILE-2.txt"), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(MoveFileW(u"\\big\\file-3.txt", u"\\big\\Renamed"));
    EXPECT_NE(GetFileAttributesW(u"\\big\\RENAMED"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(u"\\big\\FILE-3.TXT"), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(CreateDirectoryW(u"\\big\\Sub", nullptr));
    EXPECT_EQ(GetFileAttributesW(u"\\big\\SUB"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(LargeFolderLookupTest, FollowsTheHostsChanges) {
    EXPECT_EQ(GetFileAttributesW(u"\\big\\LATE.TXT"), INVALID_FILE_ATTRIBUTES);
    LaterTick();
    device.WriteHostFile("big/Late.txt", "");
    EXPECT_NE(GetFileAttributesW(u"\\big\\LATE.TXT"), INVALID_FILE_ATTRIBUTES);
    LaterTick();
    unlink(device.HostPath("big/file-5.txt").c_str());
    EXPECT_EQ(GetFileAttributesW(u"\\big\\FILE-5.TXT"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(LargeFolderLookupTest, NamesThatDifferOnlyInCase) {
    LaterTick();
    device.WriteHostFile("big/dup", "lower");
    device.WriteHostFile("big/DUP", "upper");
    std::string data;
    ASSERT_TRUE(ReadDeviceFile(u"\\big\\Dup", data));
    const std::string first = data;
    ASSERT_TRUE(DeleteFileW(first == "lower" ? u"\\big\\dup" : u"\\big\\DUP"));
    ASSERT_TRUE(ReadDeviceFile(u"\\big\\Dup", data));
    EXPECT_NE(data, first);  // the other one is found now
}

// A copy writes each file under a new name and renames it (replacing, or
// onto a free name): in a folder of any size, the folder is read for its
// names once, not for every file.
TEST(FolderIndexTest, CopyingManyFilesIntoAFolderReadsItOnce) {
    for (const auto& [existing, replacing] : {std::pair{10, true}, {300, true}, {10, false}, {300, false}}) {
        SCOPED_TRACE(existing);
        SCOPED_TRACE(replacing);
        TempDevice device;
        device.MakeHostDir("dst");
        for (int i = 0; i < existing; ++i) device.WriteHostFile("dst/old-" + std::to_string(i), "");
        ASSERT_EQ(GetFileAttributesW(u"\\dst\\OLD-0"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
        const size_t before = kernel::FolderScans();
        for (int i = 0; i < 60; ++i) {
            const std::u16string n = Utf16(std::to_string(i));
            const std::u16string temporary = u"\\dst\\.t" + n, final = u"\\dst\\New-" + n;
            ASSERT_TRUE(WriteDeviceFile(temporary, "x"));
            ASSERT_TRUE(replacing ? MoveFileExW(temporary.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING)
                                  : MoveFileW(temporary.c_str(), final.c_str()));
        }
        ASSERT_TRUE(DeleteFileW(u"\\dst\\new-7"));
        EXPECT_LE(kernel::FolderScans() - before, 1u);
        // The index followed every change: each name in another case.
        EXPECT_NE(GetFileAttributesW(u"\\dst\\NEW-59"), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetFileAttributesW(u"\\dst\\NEW-7"), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetFileAttributesW(u"\\dst\\.T3"), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(ListNames(u"\\dst\\*").size(), static_cast<size_t>(existing + 59));
    }
}

}  // namespace
}  // namespace karvo_test
