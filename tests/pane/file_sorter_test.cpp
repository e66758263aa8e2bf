// Reading folders into a pane's entry list, marks and their totals, on a real device.
#include "pane/file_sorter.h"

#include "pane/storage_cards.h"
#include "settings/colour_group.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using karvo_test::TempDevice;

// Records the hooks so that tests can check when they were called.
class RecordingSorter : public FileSorter_c {
public:
    RecordingSorter(const ColourGroupList_c& groups, const StorageCardList_c& cards) : FileSorter_c(groups, cards) {}
    // The counts run on for the sorter's whole life. A test that reads more than once resets them
    // or compares with an earlier value.
    int listReads = 0, pathChanges = 0, longReads = 0;
    std::vector<std::pair<int32_t, int>> markChanges;

protected:
    void OnListRead() override { ++listReads; }
    void OnPathChanged() override { ++pathChanges; }
    void OnMarkChanged(int32_t index, int state) override { markChanges.emplace_back(index, state); }
    void OnLongRead() override { ++longReads; }
};

// The names in list order, the parent's ".." included, so a comparison checks both order and
// contents.
std::vector<std::u16string> Names(const FileSorter_c& sorter) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < sorter.EntryCount(); ++i) out.emplace_back(sorter.Entry(i).Name());
    return out;
}

class FileSorterTest : public ::testing::Test {
protected:
    // The order of these members matters: sorter is constructed with references to groups and
    // cards, so both must be declared before it and outlive it. The cards are filled later, in
    // SetUp, and the sorter sees them through its reference.
    TempDevice device{u"Storage Card"};
    ColourGroupList_c groups;
    StorageCardList_c cards;
    RecordingSorter sorter{groups, cards};

    void SetUp() override { cards.RebuildStorageCards(); }
};

TEST_F(FileSorterTest, SetPathNormalises) {
    // A missing backslash is added at either end, but one that is there is not doubled. Empty text
    // becomes the root, a single backslash.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"Temp", u"\\Temp\\"}, {u"\\Temp", u"\\Temp\\"}, {u"", u"\\"}, {u"\\", u"\\"}, {u"a\\b\\", u"\\a\\b\\"}};
    for (const auto& [text, expected] : cases) {
        sorter.SetPath(text);
        EXPECT_EQ(sorter.Path(), expected);
    }
    // One call for each SetPath, even when the path stays the same, as with "\Temp" after "Temp"
    // and "\" after the empty text.
    EXPECT_EQ(sorter.pathChanges, 5);
}

TEST_F(FileSorterTest, RootHasNoParentAndFlagsCards) {
    device.MakeHostDir("Temp");
    sorter.SetSortMode(1);
    sorter.ReadFolder();
    EXPECT_EQ(Names(sorter), (std::vector<std::u16string>{u"Storage Card", u"Temp"}));
    // Both entries are folders in the root; the flag comes from the card list, which holds only
    // the first.
    EXPECT_TRUE(sorter.Entry(0).flags & ENTRY_STORAGE_CARD);
    EXPECT_FALSE(sorter.Entry(1).flags & ENTRY_STORAGE_CARD);
    EXPECT_EQ(sorter.listReads, 1);
}

TEST_F(FileSorterTest, ParentComesFirstInEveryOrder) {
    device.MakeHostDir("Temp/sub");
    device.WriteHostFile("Temp/a.txt", "aaaa");
    device.WriteHostFile("Temp/b.txt", "b");
    sorter.SetPath(u"Temp");
    for (int mode : {0, 1, 3}) {
        for (bool reverse : {false, true}) {
            sorter.SetSortMode(mode);
            sorter.SetReverse(reverse);
            sorter.ReadFolder();
            ASSERT_EQ(sorter.EntryCount(), 4);
            EXPECT_TRUE(sorter.Entry(0).IsParent());
            EXPECT_EQ(sorter.Entry(0).Name(), u"..");
            // Compared as a whole, not as a bit, so the parent entry carries no other attribute
            // such as hidden.
            EXPECT_EQ(sorter.Entry(0).dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
            // Mode 0 keeps the order of the search, which the test cannot foresee beyond the
            // parent. The sorting modes put folders before files, reversed or not.
            if (mode != 0) {
                EXPECT_EQ(sorter.Entry(1).Name(), u"sub");
            }
        }
    }
}

TEST_F(FileSorterTest, HiddenAndSystemNeedTheirFlags) {
    device.MakeHostDir("Temp");
    device.WriteHostFile("Temp/plain", "");
    device.WriteHostFile("Temp/hidden", "");
    device.WriteHostFile("Temp/both", "");
    ASSERT_TRUE(SetFileAttributesW(u"\\Temp\\hidden", FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesW(u"\\Temp\\both", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    sorter.SetPath(u"\\Temp\\");
    sorter.SetSortMode(1);
    struct Case {
        bool hidden, system;
        std::vector<std::u16string> names;
    };
    // A file with both attributes needs both switches. That is why system alone shows nothing more
    // than "plain": the only system file here is hidden too.
    const Case cases[] = {{false, false, {u"..", u"plain"}},
                          {true, false, {u"..", u"hidden", u"plain"}},
                          {false, true, {u"..", u"plain"}},
                          {true, true, {u"..", u"both", u"hidden", u"plain"}}};
    for (const auto& c : cases) {
        sorter.SetShowHidden(c.hidden);
        sorter.SetShowSystem(c.system);
        // The switches take effect when the folder is read, so each case reads again after setting
        // them.
        sorter.ReadFolder();
        EXPECT_EQ(Names(sorter), c.names) << c.hidden << c.system;
    }
}

TEST_F(FileSorterTest, VanishedFolderFallsBackToTheRoot) {
    device.MakeHostDir("Gone");
    sorter.SetPath(u"\\Gone\\");
    sorter.ReadFolder();
    ASSERT_TRUE(RemoveDirectoryW(u"\\Gone"));
    // SetPath has already been counted, so only the change made by the second read is measured
    // from here.
    const int before = sorter.pathChanges;
    sorter.ReadFolder();
    EXPECT_EQ(sorter.Path(), u"\\");
    EXPECT_EQ(sorter.pathChanges, before + 1);
    // The count is checked first because Entry(0) needs a list that is not empty.
    EXPECT_FALSE(sorter.EntryCount() > 0 && sorter.Entry(0).IsParent());
}

TEST_F(FileSorterTest, UnsearchableFolderListsOnlyTheParent) {
    device.MakeHostDir("Temp");
    device.WriteHostFile("Temp/a", "");
    sorter.SetPath(u"\\Temp\\");
    // The first call checks that the folder exists. If that one failed, the sorter would fall back
    // to the root and the parent entry would not be seen.
    platform::InjectFault("FindFirstFileW", 2, ERROR_ACCESS_DENIED);  // the listing, not the check
    sorter.ReadFolder();
    platform::ClearFaults();
    EXPECT_EQ(Names(sorter), (std::vector<std::u16string>{u".."}));
    // The hook is called even though the listing failed, so a view still learns that its entries
    // have changed.
    EXPECT_EQ(sorter.listReads, 1);
}

TEST_F(FileSorterTest, MarksKeepCountAndSize) {
    device.MakeHostDir("Temp");
    device.WriteHostFile("Temp/a", "12345");
    sorter.SetPath(u"\\Temp\\");
    sorter.SetSortMode(1);
    sorter.ReadFolder();
    ASSERT_EQ(sorter.EntryCount(), 2);
    EXPECT_FALSE(sorter.SetMark(0, 1));  // the parent refuses
    EXPECT_TRUE(sorter.SetMark(1, 1));
    EXPECT_FALSE(sorter.SetMark(1, 1));  // no change, no hook
    EXPECT_EQ(sorter.MarkedCount(), 1);
    EXPECT_EQ(sorter.MarkedSize(), 5u);
    EXPECT_TRUE(sorter.SetMarkByName(u"a", 0));
    // No entry is called "A", so nothing is marked and the totals below stay at zero.
    EXPECT_FALSE(sorter.SetMarkByName(u"A", 1));  // case counts
    EXPECT_EQ(sorter.MarkedCount(), 0);
    EXPECT_EQ(sorter.MarkedSize(), 0u);
    // Only the two real changes are recorded, in order: entry 1 marked, then cleared. The refused
    // and repeated calls leave no trace.
    EXPECT_EQ(sorter.markChanges, (std::vector<std::pair<int32_t, int>>{{1, 1}, {1, 0}}));
}

TEST_F(FileSorterTest, MarkedSizeIsSixtyFourBits) {
    device.MakeHostDir("Temp");
    device.WriteHostFile("Temp/big", "");
    // Lengthening the file writes no data. The size lies above 4,294,967,296, so a 32-bit total
    // would come out as 705,032,704.
    ASSERT_EQ(truncate(device.HostPath("Temp/big").c_str(), 5'000'000'000LL), 0);  // sparse
    sorter.SetPath(u"\\Temp\\");
    sorter.ReadFolder();
    ASSERT_TRUE(sorter.SetMarkByName(u"big", 1));
    EXPECT_EQ(sorter.MarkedSize(), 5'000'000'000ULL);
}

// With 10 entries (parent included) and 6 marked, a new file comes back marked;
// with 5 marked it does not. Files that vanished lose their marks either way.
TEST_F(FileSorterTest, RefreshKeepsMarksByMajority) {
    // Six of ten is more than half and five is exactly half, so the two rounds pin the limit from
    // both sides. Each has a folder of its own, so no files or marks carry over.
    for (int marked : {6, 5}) {
        device.MakeHostDir("T" + std::to_string(marked));
        for (int i = 0; i < 9; ++i) device.WriteHostFile("T" + std::to_string(marked) + "/f" + std::to_string(i), "x");
        sorter.SetPath(u"T" + karvo_test::Utf16(std::to_string(marked)));
        sorter.SetSortMode(1);
        sorter.ReadFolder();
        ASSERT_EQ(sorter.EntryCount(), 10);
        // Index 0 is the parent, which cannot be marked. In name order index 1 is f0, so the file
        // deleted below is among the marked ones in both rounds.
        for (int i = 1; i <= marked; ++i) ASSERT_TRUE(sorter.SetMark(i, 1));
        device.WriteHostFile("T" + std::to_string(marked) + "/new", "x");
        ASSERT_TRUE(DeleteFileW((sorter.Path() + u"f0").c_str()));  // was marked
        sorter.RefreshKeepingMarks();
        // The refresh reads the folder anew and indexes shift, so the new file is looked up by
        // name.
        int32_t newIndex = -1;
        for (int32_t i = 0; i < sorter.EntryCount(); ++i)
            if (sorter.Entry(i).Name() == u"new") newIndex = i;
        ASSERT_GE(newIndex, 0);
        EXPECT_EQ(sorter.Entry(newIndex).IsMarked(), marked == 6) << marked;
        // The deleted file takes one mark away and the new one may add one: 6 - 1 + 1 = 6, but 5 -
        // 1 + 0 = 4.
        EXPECT_EQ(sorter.MarkedCount(), marked - 1 + (marked == 6 ? 1 : 0)) << marked;
        // The parent stays unmarked even in the round where new entries are marked.
        EXPECT_FALSE(sorter.Entry(0).IsMarked());
    }
}

TEST_F(FileSorterTest, LongReadHookOnTheHundredthEntry) {
    // The parent does not count: 99 files make a list of 100 with it, yet the hook stays silent.
    // With 150 files it is still called once, not again for each entry after the hundredth.
    for (int count : {99, 100, 150}) {
        const std::string dir = "L" + std::to_string(count);
        device.MakeHostDir(dir);
        for (int i = 0; i < count; ++i) device.WriteHostFile(dir + "/" + std::to_string(i), "");
        // The same sorter reads all three folders, so the count starts again for each.
        sorter.longReads = 0;
        sorter.SetPath(karvo_test::Utf16(dir));
        sorter.ReadFolder();
        EXPECT_EQ(sorter.longReads, count >= 100 ? 1 : 0) << count;
    }
}

}  // namespace
