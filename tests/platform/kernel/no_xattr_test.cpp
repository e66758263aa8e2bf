// A storage card whose file system keeps no extended attributes: the bits
// it cannot keep fail with a clear code and change nothing; the rest works.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <fstream>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo_test {
namespace {

// Mounts a ramfs (no user extended attributes) as the card "Plain". Needs
// the right to mount; skipped without it.
class NoXattrTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeHostTempDir("karvo-ramfs");
        if (geteuid() != 0 || mount("none", folder_.c_str(), "ramfs", 0, nullptr) != 0)
            GTEST_SKIP() << "cannot mount a ramfs here";
        mounted_ = true;
        ASSERT_TRUE(platform::InsertCard(u"Plain", folder_));
        std::ofstream(folder_ + "/file") << "data";
    }
    void TearDown() override {
        platform::RemoveCard(u"Plain");
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
        RemoveHostTree(folder_);
    }
    TempDevice device;
    std::string folder_;
    bool mounted_ = false;
};

TEST_F(NoXattrTest, BitsTheFileSystemCannotKeepFailAndChangeNothing) {
    for (DWORD bits : {DWORD(FILE_ATTRIBUTE_HIDDEN), DWORD(FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY),
                       DWORD(FILE_ATTRIBUTE_NORMAL)}) {  // no archive bit: that too needs keeping
        SetLastError(0);
        EXPECT_FALSE(SetFileAttributesW(u"\\Plain\\file", bits)) << bits;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
        EXPECT_EQ(GetFileAttributesW(u"\\Plain\\file"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
        struct stat st;
        ASSERT_EQ(stat((folder_ + "/file").c_str(), &st), 0);
        EXPECT_TRUE(st.st_mode & S_IWUSR);  // read-only was not applied either
        EXPECT_FALSE(st.st_mode & S_ISVTX);
    }
    // What needs no extended attribute still works.
    EXPECT_TRUE(SetFileAttributesW(u"\\Plain\\file", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributesW(u"\\Plain\\file"),
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_TRUE(SetFileAttributesW(u"\\Plain\\file", FILE_ATTRIBUTE_ARCHIVE));
    // Creating a hidden file keeps the file, without the bit.
    {
        FileHandle created(CreateForWrite(u"\\Plain\\new", FILE_ATTRIBUTE_HIDDEN));
        EXPECT_TRUE(created.Valid());
    }
    EXPECT_EQ(GetFileAttributesW(u"\\Plain\\new"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_TRUE(DeleteFileW(u"\\Plain\\new"));
    // A dot name is hidden by its name: that bit needs no keeping there.
    std::ofstream(folder_ + "/.dot") << "";
    EXPECT_TRUE(SetFileAttributesW(u"\\Plain\\.dot", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributesW(u"\\Plain\\.dot"), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
}

}  // namespace
}  // namespace karvo_test
