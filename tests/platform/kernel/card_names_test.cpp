// A card's mount never hides an entry of the root, and nothing meant for a
// card that is out lands in the root under its name.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include "kernel/error_map.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <cerrno>
#include <gtest/gtest.h>

namespace karvo_test {
namespace {

TEST(CardNamesTest, ACardWhoseNameARootEntryHoldsTakesTheNextFreeName) {
    TempDevice device;
    device.WriteHostFile("card/mine", "root's");
    device.WriteHostFile("Card2", "a file of the root");
    const std::string first = MakeHostTempDir("karvo-card"), second = MakeHostTempDir("karvo-card");
    std::u16string name;
    ASSERT_TRUE(platform::InsertCard(u"Card", first, &name));
    EXPECT_EQ(name, u"Card3");  // "card" and "Card2" are the root's
    ASSERT_TRUE(platform::InsertCard(u"Other", second, &name));
    EXPECT_EQ(name, u"Other");
    EXPECT_FALSE(platform::InsertCard(u"other", second)) << "a mounted card's name stays refused";
    EXPECT_EQ(device.ReadHostFile("card/mine"), "root's");
    std::string data;
    EXPECT_TRUE(ReadDeviceFile(u"\\Card\\mine", data));  // the root's folder, not hidden
    EXPECT_TRUE(WriteDeviceFile(u"\\Card3\\x", "on the card"));
    EXPECT_TRUE(device.HostExists("card/mine"));
    EXPECT_FALSE(device.HostExists("card/x"));
    platform::RemoveCard(u"Card3");
    platform::RemoveCard(u"Other");
    RemoveHostTree(first);
    RemoveHostTree(second);
}

TEST(CardNamesTest, NothingIsMadeInTheRootUnderTheNameOfACardThatIsOut) {
    TempDevice device(u"Card");
    ASSERT_TRUE(platform::RemoveCard(u"Card"));
    EXPECT_FALSE(CreateDirectoryW(u"\\Card", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(CreateFileW(u"\\card", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    device.WriteHostFile("f", "f");
    EXPECT_FALSE(MoveFileW(u"\\f", u"\\CARD"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(CreateDirectoryW(u"\\Card\\sub", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(device.HostExists("Card"));
    EXPECT_TRUE(CreateDirectoryW(u"\\Cards", nullptr)) << "other names are free";
    // Back in, the card is there under its name again.
    ASSERT_TRUE(platform::InsertCard(u"Card", device.CardDir()));
    EXPECT_TRUE(CreateDirectoryW(u"\\Card\\sub", nullptr));
    EXPECT_FALSE(device.HostExists("Card"));
}

// A name the file system refuses for a character it cannot hold is an
// invalid name wherever it would be made: the question a user answers by
// skipping or choosing another name. No file system of this kind (FAT,
// exFAT) can be mounted here, so the host's answers are checked as they
// come back from the calls that make names.
TEST(CardNamesTest, ACharacterTheFileSystemCannotHoldIsAnInvalidName) {
    EXPECT_EQ(kernel::ErrorFromNameErrno(EINVAL), static_cast<DWORD>(ERROR_INVALID_NAME));
    EXPECT_EQ(kernel::ErrorFromNameErrno(EILSEQ), static_cast<DWORD>(ERROR_INVALID_NAME));
    EXPECT_EQ(kernel::ErrorFromNameErrno(ENOENT), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(kernel::ErrorFromNameErrno(ENAMETOOLONG), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
}

}  // namespace
}  // namespace karvo_test
