// Lossless names and case-insensitive lookup on real folders.
#include "kernel/name_codec.h"
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/kernel.h>

#include <gtest/gtest.h>

namespace karvo_test {
namespace {

// Checks the mapping between host names, which are arbitrary bytes, and device names in UTF-16,
// first on the codec alone and then through real files. Each host name must give one device name
// that leads back to the same bytes, so that whatever a listing shows can also be opened, renamed
// and deleted. The last tests cover lookup, which prefers the exact spelling and otherwise ignores
// case.
TEST(NameCodec, HostNamesMapToDeviceNamesAndBack) {
    // A byte that is not valid UTF-8 becomes 0xDC00 plus its value, so FF gives DCFF. A character
    // that device names forbid becomes 0xF000 plus its code, so the backslash, 5C, gives F05C.
    struct Case {
        std::string host;
        std::u16string device;
    } cases[] = {
        {"plain.txt", u"plain.txt"},
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"bad\xFF", u"bad\xDCFF"},
        {"\xC3", u"\xDCC3"},                      // truncated sequence
        {"\xC0\xAF", u"\xDCC0\xDCAF"},            // overlong slash
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},  // encoded surrogate
        {"a\\b", u"a\uF05Cb"},
        {"q?*:\"<>|", u"q\uF03F\uF02A\uF03A\uF022\uF03C\uF03E\uF07C"},
        {"\xEF\x80\xBA", u"\xDCEF\xDC80\xDCBA"},  // host text that looks like a stand-in
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kernel::HostNameToDevice(c.host), c.device) << c.host;
        std::string back;
        ASSERT_TRUE(kernel::DeviceNameToHost(c.device, back)) << c.host;
        EXPECT_EQ(back, c.host);
    }
}

TEST(NameCodec, DeviceNamesNoHostNameMapsToAreRefused) {
    std::string host;
    // Accepting any of these would give one host file two device names or make an impossible one.
    // DC41 escapes the letter A, which needs no escape, and F02F stands for a slash, which no host
    // name can hold.
    for (std::u16string bad : {std::u16string(u"a\\b"), std::u16string(u"a:b"), std::u16string(u"\xD800x"),
                               std::u16string(u"\xDC41"), std::u16string(u"\uF02F"),
                               // escapes of bytes that form valid UTF-8 would list as "é"
                               std::u16string(u"\xDCC3\xDCA9")}) {
        EXPECT_FALSE(kernel::DeviceNameToHost(bad, host)) << Utf8(bad);
    }
}

using NamesTest = TempDeviceTest;

TEST_F(NamesTest, EveryHostNameIsListedOpenedRenamedAndDeleted) {
    const std::string hostNames[] = {"bad\xFF\xFE",         "back\\slash", "star*q?",
                                     std::string(255, 'n'), "caf\xC3\xA9", "\xEF\x80\xBA"};
    // Each file holds its own name, so the read below proves that the listed name opened the right
    // file.
    for (const auto& name : hostNames) device.WriteHostFile(name, name);
    const auto listed = ListNames(u"\\*");
    ASSERT_EQ(listed.size(), std::size(hostNames));
    for (const auto& deviceName : listed) {
        const std::u16string path = u"\\" + deviceName;
        std::string host;
        ASSERT_TRUE(kernel::DeviceNameToHost(deviceName, host));
        std::string data;
        ASSERT_TRUE(ReadDeviceFile(path, data)) << host;
        EXPECT_EQ(data, host);
        const std::u16string renamed = path + u"2";
        // The name of 255 bytes is already at the usual limit, and one more character must be
        // refused. The file then keeps its old name and is deleted under that.
        if (host.size() < 255) {
            ASSERT_TRUE(MoveFileW(path.c_str(), renamed.c_str())) << host;
            EXPECT_TRUE(device.HostExists(host + "2"));
            EXPECT_TRUE(DeleteFileW(renamed.c_str()));
        } else {
            EXPECT_FALSE(MoveFileW(path.c_str(), renamed.c_str()));
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
            EXPECT_TRUE(DeleteFileW(path.c_str()));
        }
    }
    EXPECT_TRUE(ListNames(u"\\*").empty());
}

TEST_F(NamesTest, FoldersWithAnyNameAreEnteredAndRemoved) {
    const std::string folders[] = {"bad\xFF", "a\\b", "q?"};
    for (const auto& name : folders) device.WriteHostFile(name + "/inner\xFE", "x");
    for (const auto& deviceName : ListNames(u"\\*")) {
        const std::u16string folder = u"\\" + deviceName;
        const auto inside = ListNames(folder + u"\\*");
        ASSERT_EQ(inside, std::vector<std::u16string>{u"inner\xDCFE"}) << Utf8(deviceName);
        EXPECT_EQ(GetFileAttributesW(folder.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
        // A folder has to be empty before RemoveDirectoryW takes it, so the file inside goes
        // first.
        EXPECT_TRUE(DeleteFileW((folder + u"\\" + inside[0]).c_str()));
        EXPECT_TRUE(RemoveDirectoryW(folder.c_str()));
    }
    EXPECT_TRUE(ListNames(u"\\*").empty());
}

TEST_F(NamesTest, LookupIsCaseInsensitiveExactFirst) {
    device.WriteHostFile("Folder/Readme.TXT", "r");
    device.WriteHostFile("\xC3\x84rger/\xD0\x96ук", "cyr");  // Ärger/Жук
    device.WriteHostFile("same", "lower");
    device.WriteHostFile("SAME", "upper");
    // "same" and "SAME" both exist, so each path must find its exact spelling before case is
    // ignored. The third path shows that case folding reaches beyond ASCII, to Latin and Cyrillic
    // letters.
    struct Case {
        const char16_t* path;
        const char* contents;
    } cases[] = {
        {u"\\folder\\readme.txt", "r"},
        {u"\\FOLDER\\README.txt", "r"},
        {u"\\\u00E4RGER\\\u0436\u0423\u041A", "cyr"},
        {u"\\same", "lower"},
        {u"\\SAME", "upper"},
        {u"\\\\Folder\\\\\\Readme.txt", "r"},  // repeated backslashes count as one
        {u"Folder\\Readme.txt", "r"},          // relative paths count from the root
    };
    for (const auto& c : cases) {
        std::string data;
        EXPECT_TRUE(ReadDeviceFile(c.path, data)) << Utf8(c.path);
        EXPECT_EQ(data, c.contents) << Utf8(c.path);
    }
    WIN32_FIND_DATAW found;
    ASSERT_TRUE(FindEntry(u"\\FOLDER\\README.TXT", found));
    EXPECT_EQ(std::u16string(found.cFileName), u"Readme.TXT");  // the stored case
}

TEST_F(NamesTest, RenameMayChangeOnlyTheCase) {
    device.WriteHostFile("name.txt", "x");
    device.WriteHostFile("other", "y");
    // The new name already matches the file being moved when case is ignored, so the check for a
    // taken name has to leave out the source itself.
    ASSERT_TRUE(MoveFileW(u"\\name.txt", u"\\NAME.txt"));
    EXPECT_TRUE(device.HostExists("NAME.txt"));
    EXPECT_FALSE(device.HostExists("name.txt"));
    // Here the match is a different file, so the move fails even though no entry is spelled
    // "OTHER".
    EXPECT_FALSE(MoveFileW(u"\\NAME.txt", u"\\OTHER"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(device.ReadHostFile("other"), "y");
}

}  // namespace
}  // namespace karvo_test
