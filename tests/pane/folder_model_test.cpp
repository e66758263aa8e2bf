// Reading folders into a pane's entry list, marks and their totals: the
// model over folders in memory, and its failures end to end on a real device.
#include "pane/folder_model.h"

#include "memory_folders.h"
#include "settings/colour_group.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using karvo_test::TempDevice;

// Records the hooks so that tests can check when they were called.
class RecordingModel : public FolderModel_c {
public:
    RecordingModel(const ColourGroupList_c& groups, const StorageCardList_c& cards, FolderReader_c& reader)
        : FolderModel_c(groups, cards, reader) {}
    int listReads = 0, pathChanges = 0, longReads = 0;
    // Index and state of every OnMarkChanged call in order, so that a test can compare the whole
    // sequence and see that a refused mark left nothing behind.
    std::vector<std::pair<int32_t, int>> markChanges;

protected:
    void OnListRead() override { ++listReads; }
    void OnPathChanged() override { ++pathChanges; }
    void OnMarkChanged(int32_t index, int state) override { markChanges.emplace_back(index, state); }
    void OnLongRead() override { ++longReads; }
};

std::vector<std::u16string> Names(const FolderModel_c& model) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < model.EntryCount(); ++i) out.emplace_back(model.Entry(i).Name());
    return out;
}

class FolderModelTest : public ::testing::Test {
protected:
    // The model is built on these three, so they are declared before it: members are constructed
    // in this order and destroyed in reverse, which keeps the folders alive for as long as the
    // model.
    MemoryFolders_c folders;
    ColourGroupList_c groups;
    StorageCardList_c cards;
    RecordingModel model{groups, cards, folders};
};

TEST_F(FolderModelTest, SetPathNormalises) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"Temp", u"\\Temp\\"}, {u"\\Temp", u"\\Temp\\"}, {u"", u"\\"}, {u"\\", u"\\"}, {u"a\\b\\", u"\\a\\b\\"}};
    for (const auto& [text, expected] : cases) {
        model.SetPath(text);
        EXPECT_EQ(model.Path(), expected);
    }
    // One hook call for each SetPath, even in the second and fourth cases, where the result equals
    // the path already set.
    EXPECT_EQ(model.pathChanges, 5);
}

TEST_F(FolderModelTest, ParentComesFirstInEveryOrder) {
    folders.Add(u"\\Temp\\", u"b.txt", 1);
    folders.Add(u"\\Temp\\", u"sub", 0, FILE_ATTRIBUTE_DIRECTORY);
    folders.Add(u"\\Temp\\", u"a.txt", 4);
    model.SetPath(u"Temp");
    for (int mode : {0, 1, 3}) {
        for (bool reverse : {false, true}) {
            model.SetSortMode(mode);
            model.SetReverse(reverse);
            model.ReadFolder();
            // The three entries added plus the parent, which the model makes itself: the folder in
            // memory holds no ".." entry.
            ASSERT_EQ(model.EntryCount(), 4);
            EXPECT_TRUE(model.Entry(0).IsParent());
            EXPECT_EQ(model.Entry(0).Name(), u"..");
            EXPECT_EQ(model.Entry(0).dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
            if (mode == 0) {
                EXPECT_EQ(Names(model), (std::vector<std::u16string>{u"..", u"b.txt", u"sub", u"a.txt"}))
                    << "unsorted keeps the search's order";
            } else {
                // Modes 1 and 3 put the only folder ahead of both files, reversed or not.
                EXPECT_EQ(model.Entry(1).Name(), u"sub");
            }
        }
    }
    // The root in memory holds nothing here, so a count of 0 means that the model added no parent
    // of its own.
    model.SetPath(u"\\");
    model.ReadFolder();
    EXPECT_EQ(model.EntryCount(), 0) << "the root has no parent entry";
}

TEST_F(FolderModelTest, HiddenAndSystemNeedTheirFlags) {
    folders.Add(u"\\Temp\\", u"plain");
    folders.Add(u"\\Temp\\", u"hidden", 0, FILE_ATTRIBUTE_HIDDEN);
    folders.Add(u"\\Temp\\", u"both", 0, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    model.SetPath(u"\\Temp\\");
    model.SetSortMode(1);
    struct Case {
        bool hidden, system;
        std::vector<std::u16string> names;
    };
    // "both" carries two attributes and is listed only when both flags are on. The system flag
    // alone adds nothing, since the two special entries are both hidden.
    const Case cases[] = {{false, false, {u"..", u"plain"}},
                          {true, false, {u"..", u"hidden", u"plain"}},
                          {false, true, {u"..", u"plain"}},
                          {true, true, {u"..", u"both", u"hidden", u"plain"}}};
    for (const auto& c : cases) {
        model.SetShowHidden(c.hidden);
        model.SetShowSystem(c.system);
        model.ReadFolder();
        EXPECT_EQ(Names(model), c.names) << c.hidden << c.system;
    }
}

// A folder that has gone leaves the model on the root; one that cannot be
// searched lists only its parent entry.
TEST_F(FolderModelTest, VanishedAndUnsearchableFolders) {
    folders.Add(u"\\Gone\\", u"a");
    model.SetPath(u"\\Gone\\");
    model.ReadFolder();
    folders.RemoveFolder(u"\\Gone\\");
    // The SetPath above has already raised the counter, so only hook calls made from here on are
    // compared.
    const int before = model.pathChanges;
    model.ReadFolder();
    EXPECT_EQ(model.Path(), u"\\");
    EXPECT_EQ(model.pathChanges, before + 1);
    EXPECT_EQ(model.EntryCount(), 0);

    folders.Add(u"\\Shut\\", u"a");
    // The folder still exists, so the model stays on its path and only the search fails.
    folders.RefuseSearch(u"\\Shut\\");
    model.SetPath(u"\\Shut\\");
    model.listReads = 0;
    model.ReadFolder();
    EXPECT_EQ(Names(model), (std::vector<std::u16string>{u".."}));
    // The hook runs once even though the search gave nothing.
    EXPECT_EQ(model.listReads, 1);
    EXPECT_FALSE(model.BeginStepRead()) << "a stepped read cannot start either";
}

TEST_F(FolderModelTest, MarksKeepCountAndSize) {
    folders.Add(u"\\Temp\\", u"a", 5);
    folders.Add(u"\\Temp\\", u"big", 5'000'000'000ULL);
    model.SetPath(u"\\Temp\\");
    model.SetSortMode(1);
    model.ReadFolder();
    // Sorted by name, the parent is at 0, "a" at 1 and "big" at 2. The indexes below depend on
    // this.
    ASSERT_EQ(model.EntryCount(), 3);
    EXPECT_FALSE(model.SetMark(0, 1));  // the parent refuses
    EXPECT_TRUE(model.SetMark(1, 1));
    EXPECT_FALSE(model.SetMark(1, 1));  // no change, no hook
    EXPECT_EQ(model.MarkedCount(), 1);
    EXPECT_EQ(model.MarkedSize(), 5u);
    // 5,000,000,000 alone is past the 32-bit limit of 4,294,967,295. With the 5 bytes of "a" the
    // total is 5,000,000,005.
    ASSERT_TRUE(model.SetMarkByName(u"big", 1));
    EXPECT_EQ(model.MarkedSize(), 5'000'000'005ULL) << "sizes add in 64 bits";
    EXPECT_TRUE(model.SetMarkByName(u"a", 0));
    EXPECT_FALSE(model.SetMarkByName(u"A", 1));  // case counts
    EXPECT_TRUE(model.SetMarkByName(u"big", 0));
    EXPECT_EQ(model.MarkedCount(), 0);
    EXPECT_EQ(model.MarkedSize(), 0u);
    // Four marks really changed, so there are four calls. The refused parent, the repeated mark
    // and the unmatched "A" must not appear.
    EXPECT_EQ(model.markChanges, (std::vector<std::pair<int32_t, int>>{{1, 1}, {2, 1}, {1, 0}, {2, 0}}));
}

// With 10 entries (parent included) and 6 marked, a new file comes back marked;
// with 5 marked it does not. Files that vanished lose their marks either way.
// A re-read in steps keeps them the same way.
TEST_F(FolderModelTest, RefreshKeepsMarksByMajority) {
    for (bool stepped : {false, true}) {
        for (int marked : {6, 5}) {
            // Each pass gets a folder of its own, such as "\T6\" and "\T6s\", because AddFiles
            // appends and all four passes share one set of folders.
            const std::u16string folder =
                u"\\T" + karvo_test::Utf16(std::to_string(marked) + (stepped ? "s" : "")) + u"\\";
            folders.AddFiles(folder, 9);
            model.SetPath(folder);
            model.SetSortMode(1);
            model.ReadFolder();
            ASSERT_EQ(model.EntryCount(), 10);
            // Marks from index 1, as the parent at 0 refuses. Six marks are more than half of the
            // 10 entries; five are exactly half and so no majority.
            for (int i = 1; i <= marked; ++i) ASSERT_TRUE(model.SetMark(i, 1));
            folders.Add(folder, u"new", 1);
            ASSERT_TRUE(folders.Erase(folder, u"f000.txt"));  // was marked
            if (stepped) {
                ASSERT_TRUE(model.BeginStepRead());
                EXPECT_EQ(model.EntryCount(), 10) << "the listing shown stays until the new one is whole";
                // Counts the calls that return false, so the one that completes the read is left
                // out. The limit of 100 ends the loop if the read never completes.
                int steps = 0;
                while (!model.StepRead(2) && steps < 100) ++steps;
                EXPECT_GE(steps, 4) << "two entries a step";
                model.FinishStepRead();
                EXPECT_FALSE(model.StepReading());
            } else {
                model.RefreshKeepingMarks();
            }
            // Found by name, since the erased file shifts the indexes. If "new" is not listed this
            // stays -1 and the assertion stops the test before it is used as an index.
            int32_t newIndex = -1;
            for (int32_t i = 0; i < model.EntryCount(); ++i)
                if (model.Entry(i).Name() == u"new") newIndex = i;
            ASSERT_GE(newIndex, 0);
            EXPECT_EQ(model.Entry(newIndex).IsMarked(), marked == 6) << marked << stepped;
            // Erasing f000.txt takes one mark away. From 6 marks 5 remain and the new file makes 6
            // again; from 5 marks 4 remain and the new file adds none.
            EXPECT_EQ(model.MarkedCount(), marked - 1 + (marked == 6 ? 1 : 0)) << marked << stepped;
            // Every file here is one byte long, so the marked size must equal the marked count. A
            // byte still counted for the erased file would show.
            EXPECT_EQ(model.MarkedSize(), static_cast<uint64_t>(model.MarkedCount())) << marked << stepped;
            EXPECT_FALSE(model.Entry(0).IsMarked());
        }
    }
}

TEST_F(FolderModelTest, LongReadHookOnTheHundredthEntry) {
    // 99 files give a list of 100 with the parent, yet the hook must stay silent: the parent does
    // not count, nor does the hidden file. 150 files show that it runs once a read and not again
    // after the hundredth entry.
    for (int count : {99, 100, 150}) {
        const std::u16string folder = u"\\L" + karvo_test::Utf16(std::to_string(count)) + u"\\";
        folders.AddFiles(folder, count);
        folders.Add(folder, u"hidden", 0, FILE_ATTRIBUTE_HIDDEN);  // not listed, not counted
        model.longReads = 0;
        model.SetPath(folder);
        model.ReadFolder();
        EXPECT_EQ(model.longReads, count >= 100 ? 1 : 0) << count;
    }
}

// The same reads through the device's folder calls on a real device.
class DeviceFolderModelTest : public ::testing::Test {
protected:
    TempDevice device{u"Storage Card"};
    ColourGroupList_c groups;
    StorageCardList_c cards;
    RecordingModel model{groups, cards, DeviceFolderReader()};

    // Runs after the members are constructed, so the device and its card folder are there when the
    // cards are looked up.
    void SetUp() override { cards.RebuildStorageCards(); }
};

TEST_F(DeviceFolderModelTest, RootHasNoParentAndFlagsCards) {
    device.MakeHostDir("Temp");
    model.SetSortMode(1);
    // No path was set, so the read also shows that a new model starts on the root.
    model.ReadFolder();
    EXPECT_EQ(Names(model), (std::vector<std::u16string>{u"Storage Card", u"Temp"}));
    EXPECT_TRUE(model.Entry(0).flags & ENTRY_STORAGE_CARD);
    EXPECT_FALSE(model.Entry(1).flags & ENTRY_STORAGE_CARD);
    EXPECT_EQ(model.listReads, 1);
}

TEST_F(DeviceFolderModelTest, VanishedFolderFallsBackToTheRoot) {
    device.MakeHostDir("Gone");
    model.SetPath(u"\\Gone\\");
    model.ReadFolder();
    // Removed behind the model's back after a good read, so the next read is the first to find it
    // gone.
    ASSERT_TRUE(RemoveDirectoryW(u"\\Gone"));
    const int before = model.pathChanges;
    model.ReadFolder();
    EXPECT_EQ(model.Path(), u"\\");
    EXPECT_EQ(model.pathChanges, before + 1);
    // The device's root has entries of its own, such as the card's folder, so only the lack of a
    // parent is checked. The count comes first so that Entry(0) is not asked of an empty list.
    EXPECT_FALSE(model.EntryCount() > 0 && model.Entry(0).IsParent());
}

TEST_F(DeviceFolderModelTest, UnsearchableFolderListsOnlyTheParent) {
    device.MakeHostDir("Temp");
    device.WriteHostFile("Temp/a", "");
    model.SetPath(u"\\Temp\\");
    // Failing the second call lets the folder pass as existing. The model then keeps its path, and
    // the parent entry stays in the list.
    platform::InjectFault("FindFirstFileW", 2, ERROR_ACCESS_DENIED);  // the listing, not the check
    model.ReadFolder();
    platform::ClearFaults();
    EXPECT_EQ(Names(model), (std::vector<std::u16string>{u".."}));
    EXPECT_EQ(model.listReads, 1);
}

}  // namespace
