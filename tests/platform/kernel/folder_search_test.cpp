// Folder search: patterns, the find-data record, the root and its cards.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo_test {
namespace {

using Names = std::vector<std::u16string>;
using FolderSearchTest = TempDeviceTest;

// Searches folders through the device's find calls and checks which names match, what each record
// holds, which error codes come back and how mounted cards appear in the root. Entries are mostly
// made on the host side and then looked up through device paths. A search starts with a first call
// that already fills a record, goes on until the next call fails with ERROR_NO_MORE_FILES, and
// ends with FindClose. The card tests build their own TempDevice, since they need control over
// what is mounted.
TEST_F(FolderSearchTest, PatternsMatchAsOnTheHandheld) {
    for (const char* name : {"a.txt", "B.TXT", "readme", "archive.tar.gz", "x.t", ".profile"})
        device.WriteHostFile(std::string("d/") + name, "");
    // The dot in a pattern has special cases. "*.*" also matches "readme", which has no dot, and
    // "readme.*" matches it with nothing after the name. "*." takes just names without a dot, so
    // "readme" is the single match. "?" stands for exactly one character, so "?.t*" finds "a.txt"
    // but not "archive.tar.gz". Letter case is ignored, but names come back in their stored
    // spelling.
    struct Case {
        const char16_t* pattern;
        Names names;
    } cases[] = {
        {u"\\d\\*", {u".profile", u"B.TXT", u"a.txt", u"archive.tar.gz", u"readme", u"x.t"}},
        {u"\\d\\*.*", {u".profile", u"B.TXT", u"a.txt", u"archive.tar.gz", u"readme", u"x.t"}},
        {u"\\d\\*.txt", {u"B.TXT", u"a.txt"}},
        {u"\\d\\?.t*", {u"B.TXT", u"a.txt", u"x.t"}},
        {u"\\d\\?.t", {u"x.t"}},
        {u"\\d\\*.gz", {u"archive.tar.gz"}},
        {u"\\d\\readme.*", {u"readme"}},
        {u"\\d\\*.", {u"readme"}},
        {u"\\d\\README", {u"readme"}},
        {u"\\d\\*z*", {u"archive.tar.gz"}},
        {u"\\d\\nothing*", {}},
    };
    // Whole vectors are compared, so the order of the names counts as well as the set.
    for (const auto& c : cases) EXPECT_EQ(ListNames(c.pattern), c.names) << Utf8(c.pattern);
}

TEST_F(FolderSearchTest, FindDataCarriesSizeTimesAndAttributes) {
    device.WriteHostFile("d/file", std::string(1234, 'z'));
    device.MakeHostDir("d/sub");
    // utimensat takes the access time first and the modification time second. They differ so that
    // a swap of the two fields would show.
    struct timespec times[2] = {{1000000000, 0}, {1500000000, 500000000}};
    utimensat(AT_FDCWD, device.HostPath("d/file").c_str(), times, 0);
    WIN32_FIND_DATAW data;
    ASSERT_TRUE(FindEntry(u"\\d\\file", data));
    EXPECT_EQ(data.nFileSizeLow, 1234u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    const auto asInt = [](FILETIME ft) { return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; };
    // FILETIME counts 100 ns ticks from 1601, so Unix seconds are multiplied by 10000000 and
    // shifted by the distance between the two epochs. The half second, 500000000 ns, is 5000000
    // ticks, which gives 131444736005000000 in total.
    EXPECT_EQ(asInt(data.ftLastWriteTime), 1500000000ull * 10000000 + 5000000 + 116444736000000000ull);
    EXPECT_EQ(asInt(data.ftLastAccessTime), 1000000000ull * 10000000 + 116444736000000000ull);
    ASSERT_TRUE(FindEntry(u"\\d\\sub", data));
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    // A folder reports size 0, whatever size the host gives for it.
    EXPECT_EQ(data.nFileSizeLow, 0u);
}

// Names and folder bits from the listing alone; links get full records.
TEST_F(FolderSearchTest, NamesOnlySearchListsTheSameNamesWithoutStatus) {
    device.WriteHostFile("d/file.txt", "12345");
    device.WriteHostFile("d/sub/inner", "");
    device.WriteHostFile("d/.hidden", "x");
    // The link target is relative to the folder that holds the link, so "sub" means "d/sub".
    ASSERT_EQ(symlink("sub", device.HostPath("d/to-sub").c_str()), 0);
    // The same folder is listed once in each mode, and the two maps are then compared name by
    // name.
    std::map<std::u16string, WIN32_FIND_DATAW> full, names;
    for (const bool namesOnly : {false, true}) {
        WIN32_FIND_DATAW data;
        HANDLE h = FindFirstFileExW(u"\\D\\*", FindExInfoStandard, &data, FindExSearchNameMatch, nullptr,
                                    namesOnly ? FIND_FIRST_EX_NAMES_ONLY : 0);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        do (namesOnly ? names : full)[data.cFileName] = data;
        while (FindNextFileW(h, &data));
        // Checked before FindClose, so that the code still belongs to the FindNextFileW call that
        // ended the loop.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
        FindClose(h);
    }
    ASSERT_EQ(names.size(), 4u);
    for (const auto& [name, record] : full) {
        SCOPED_TRACE(Utf8(name));
        // The count comes first because names[name] would insert an empty record for a missing
        // name and hide the gap.
        ASSERT_TRUE(names.count(name));
        const WIN32_FIND_DATAW& n = names[name];
        // A link has the same attributes and time in both modes, since its record is filled in
        // full even when just names are asked for.
        if (record.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            EXPECT_EQ(n.dwFileAttributes, record.dwFileAttributes);
            EXPECT_EQ(n.ftLastWriteTime.dwLowDateTime, record.ftLastWriteTime.dwLowDateTime);
        } else {
            // Other entries keep no more than the folder bit: "sub" reads as a folder, while
            // "file.txt" and ".hidden" read 0. A caller of this mode therefore cannot tell a
            // hidden file or an empty one from the record.
            EXPECT_EQ(n.dwFileAttributes, record.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
            EXPECT_EQ(n.nFileSizeLow, 0u);
            // The OR of both halves is zero exactly when each half is zero.
            EXPECT_EQ(n.ftLastWriteTime.dwLowDateTime | n.ftLastWriteTime.dwHighDateTime, 0u);
        }
    }
    EXPECT_EQ(full[u"file.txt"].nFileSizeLow, 5u);
    EXPECT_EQ(names[u"to-sub"].dwFileAttributes,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    WIN32_FIND_DATAW data;
    // A flag the call does not accept makes the whole search fail instead of being ignored.
    EXPECT_EQ(FindFirstFileExW(u"\\d\\*", FindExInfoStandard, &data, FindExSearchNameMatch, nullptr, 0x8),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(FolderSearchTest, SearchFailuresGiveCodes) {
    device.WriteHostFile("file", "");
    device.MakeHostDir("empty");
    // An existing folder with no match gives ERROR_FILE_NOT_FOUND, while a parent that is missing
    // or is a file gives ERROR_PATH_NOT_FOUND. A path ending in a backslash names no entry and
    // finds nothing. ".." and a wildcard before the last part are rejected as invalid names.
    struct Case {
        const char16_t* pattern;
        DWORD error;
    } cases[] = {
        {u"\\empty\\*", ERROR_FILE_NOT_FOUND}, {u"\\missing\\*", ERROR_PATH_NOT_FOUND},
        {u"\\file\\*", ERROR_PATH_NOT_FOUND},  {u"\\missing", ERROR_FILE_NOT_FOUND},
        {u"\\empty\\", ERROR_FILE_NOT_FOUND},  {u"\\", ERROR_FILE_NOT_FOUND},
        {u"\\..\\*", ERROR_INVALID_NAME},      {u"\\*\\x", ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        WIN32_FIND_DATAW data;
        // Clears the code first, so that one left by the previous row cannot pass for this row's
        // result.
        SetLastError(0);
        EXPECT_EQ(FindFirstFileW(c.pattern, &data), INVALID_HANDLE_VALUE) << Utf8(c.pattern);
        EXPECT_EQ(GetLastError(), c.error) << Utf8(c.pattern);
    }
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(u"\\FILE", &data);  // one named entry, then no more
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindNextFileW(h, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
}

TEST(FolderSearchCards, CardsListInTheRootAndHideFoldersOfTheirName) {
    TempDevice device(u"Storage Card");
    // This folder lies in the device's own root and has the card's name in another case, so the
    // mounted card covers it.
    device.WriteHostFile("storage card/hidden-by-mount", "");
    device.WriteHostFile("other", "");
    const std::string second = device.AddCard(u"SD2");
    // The shared name is listed once, in the card's spelling.
    EXPECT_EQ(ListNames(u"\\*"), (Names{u"SD2", u"Storage Card", u"other"}));

    WIN32_FIND_DATAW data;
    ASSERT_TRUE(FindEntry(u"\\storage card", data));
    EXPECT_EQ(std::u16string(data.cFileName), u"Storage Card");
    // FILE_ATTRIBUTE_TEMPORARY beside the folder bit is what sets a card apart from an ordinary
    // folder.
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY));
    EXPECT_EQ(GetFileAttributesW(u"\\SD2"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY));

    // The path leads to the card and not to the covered folder, so the new file must not turn up
    // in the host folder beneath.
    ASSERT_TRUE(WriteDeviceFile(u"\\Storage Card\\on-card.txt", "c"));
    EXPECT_EQ(ListNames(u"\\Storage Card\\*"), (Names{u"on-card.txt"}));
    EXPECT_FALSE(device.HostExists("storage card/on-card.txt"));

    // The enumeration lists the cards in mount order.
    Names cards;
    // Mount order differs from the root listing above: "Storage Card" was mounted first and comes
    // first here, although "SD2" is listed ahead of it there.
    HANDLE h = FindFirstFlashCard(&data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    do {
        cards.emplace_back(data.cFileName);
        EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    } while (FindNextFlashCard(h, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    EXPECT_EQ(cards, (Names{u"Storage Card", u"SD2"}));
}

TEST(FolderSearchCards, NoticeTellsOfInsertAndRemove) {
    TempDevice device;
    std::vector<std::pair<std::u16string, bool>> notices;
    // The callback holds a reference to the local vector, so it has to be taken off again before
    // the test returns.
    platform::SetCardNotice([&](std::u16string_view name, bool inserted) { notices.emplace_back(name, inserted); });
    device.AddCard(u"Card");
    // Card names are compared without regard to case, so "CARD" clashes with "Card". The refused
    // insert sends no notice, and neither does the second removal below.
    EXPECT_FALSE(platform::InsertCard(u"CARD", device.Root()));  // the name is taken
    EXPECT_TRUE(platform::RemoveCard(u"card"));
    EXPECT_FALSE(platform::RemoveCard(u"card"));
    platform::SetCardNotice(nullptr);
    // Two notices for four calls after the callback was set: one per change that took place. The
    // removal asked for "card", but its notice carries the spelling used at insertion.
    EXPECT_EQ(notices, (std::vector<std::pair<std::u16string, bool>>{{u"Card", true}, {u"Card", false}}));
    WIN32_FIND_DATAW data;
    // With no card mounted, the enumeration fails on its first call and gives no handle to close.
    EXPECT_EQ(FindFirstFlashCard(&data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileAttributesW(u"\\Card"), INVALID_FILE_ATTRIBUTES);
}

TEST(FolderSearchCards, MovingAcrossMountsFailsAndMountFoldersStay) {
    TempDevice device(u"Card");
    device.WriteHostFile("f", "x");
    // A move between mounts is refused instead of being done as copy and delete, so the source
    // must still be there afterwards.
    EXPECT_FALSE(MoveFileW(u"\\f", u"\\Card\\f"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SAME_DEVICE));
    EXPECT_TRUE(device.HostExists("f"));
    // The card's folder is a mount point: it cannot be removed, renamed or created over through
    // the folder calls.
    EXPECT_FALSE(RemoveDirectoryW(u"\\Card"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(MoveFileW(u"\\Card", u"\\Card2"));
    EXPECT_FALSE(CreateDirectoryW(u"\\Card", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // All three start at zero, so a total above zero shows that the call filled it in.
    ULARGE_INTEGER free{}, total{}, totalFree{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(u"\\Card\\", &free, &total, &totalFree));
    EXPECT_GT(total.QuadPart, 0u);
    // The space open to the caller may be less than all free space, for instance where the host
    // reserves some, so the checks are bounds and not equalities.
    EXPECT_LE(free.QuadPart, totalFree.QuadPart);
    EXPECT_LE(totalFree.QuadPart, total.QuadPart);
}

}  // namespace
}  // namespace karvo_test
