// The walks: which steps a target set and a folder tree yield, in which
// order, with which paths; folders seen before and after their contents;
// links never descended into; searches closed.
#include "fileops/file_iterator_panel.h"
#include "fileops/target_counter.h"
#include "scripted_control.h"
#include "support/temp_device.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace karvo_test {
namespace {

using Steps = std::vector<std::string>;

// One text per step: the relative path, "/end" on a folder end, "/none"
// without a find record.
std::string Describe(const FileIterator_c& it, std::u16string path) {
    std::string text = Utf8(path);
    if (it.IsFolderEnd()) text += "/end";
    // An end without a find record carries both marks: the empty folder E gives "E\/end/none"
    // between "E" and "E/end".
    if (!it.FindData()) text += "/none";
    return text;
}

Steps Walk(FileIteratorPanel_c& it, bool target = false) {
    Steps steps;
    while (it.Next()) steps.push_back(Describe(it, target ? it.TargetRelativePath() : it.RelativePath()));
    return steps;
}

// The count includes ".", ".." and the descriptor that opendir itself holds while reading. These
// come with each call, so two counts can be compared with each other, but a single one is not the
// number of open files. It is 0 when the folder cannot be opened.
int OpenDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

class FileIteratorsTest : public TempDeviceTest {
protected:
    void SetUp() override {
        device.WriteHostFile("A/x", "xx");
        device.WriteHostFile("A/s/y", "yyy");
        device.MakeHostDir("E");
        device.WriteHostFile("one", "1");
    }
};

TEST_F(FileIteratorsTest, ListedEntriesAndTheirWalks) {
    struct Case {
        const char* label;
        std::vector<std::u16string> names;
        bool recurse;
        std::vector<Steps> expected;  // any one of them (siblings come in the platform's order)
    } cases[] = {
        {"one file", {u"one"}, true, {{"one"}}},
        {"empty folder", {u"E"}, true, {{"E", "E\\/end/none", "E/end"}}},
        {"without recursion", {u"A", u"one"}, false, {{"A", "one"}}},
        {"nested tree",
         {u"A"},
         true,
         {{"A", "A\\x", "A\\s", "A\\s\\y", "A\\s/end", "A/end"},
          {"A", "A\\s", "A\\s\\y", "A\\s/end", "A\\x", "A/end"}}},
    };
    for (const auto& c : cases) {
        Targets targets(u"\\", c.names);
        FileIteratorPanel_c it;
        it.StartList(targets.Set(), c.recurse);
        const Steps steps = Walk(it);
        bool matched = false;
        // Within A the platform may list x or s first, so one matching sequence is enough; the
        // order inside each sequence is still checked in full.
        for (const auto& expected : c.expected) matched |= steps == expected;
        EXPECT_TRUE(matched) << c.label << ": " << ::testing::PrintToString(steps);
    }
}

TEST_F(FileIteratorsTest, FoldersOfStepsAndIntoFirstFolder) {
    Targets targets(u"\\", {u"A"});
    FileIteratorPanel_c it;
    it.StartList(targets.Set(), true);
    std::map<std::string, std::string> folders;
    // Folder ends are left out because they carry the same relative path as the folder's first
    // step and would write to the same key again.
    while (it.Next())
        if (!it.IsFolderEnd()) folders[Utf8(it.RelativePath())] = Utf8(it.RelativeFolder());
    EXPECT_EQ(folders["A"], "");
    // Directly below a listed folder the relative folder keeps its trailing backslash ("A\"),
    // while a deeper one has none ("A\s").
    EXPECT_EQ(folders["A\\x"], "A\\");
    EXPECT_EQ(folders["A\\s"], "A\\");
    EXPECT_EQ(folders["A\\s\\y"], "A\\s");

    it.StartList(targets.Set(), true);
    // Set after StartList and before the first Next. The walk then gives no step for A itself,
    // only its end, and target paths lose the leading "A\": "A\s\y" becomes "s\y" and A's end
    // becomes "/end".
    it.SetIntoFirstFolder(true);
    const Steps steps = Walk(it, true);
    const Steps xFirst = {"x", "s", "s\\y", "s/end", "/end"};
    const Steps sFirst = {"s", "s\\y", "s/end", "x", "/end"};
    EXPECT_TRUE(steps == xFirst || steps == sFirst) << ::testing::PrintToString(steps);
}

TEST_F(FileIteratorsTest, TreeOfAMissingFolderYieldsOneEmptyEnd) {
    FileIteratorTree_c tree;
    tree.StartTree(u"\\missing", true);
    ASSERT_TRUE(tree.Next());
    EXPECT_TRUE(tree.IsFolderEnd());
    EXPECT_EQ(tree.FindData(), nullptr);
    EXPECT_EQ(tree.RelativePath(), u"");
    EXPECT_FALSE(tree.Next());
}

TEST_F(FileIteratorsTest, AbortClosesEverySearch) {
    device.WriteHostFile("D/1/2/3/f", "f");
    const int before = OpenDescriptors();
    FileIteratorTree_c tree;
    tree.StartTree(u"\\D", true);
    while (tree.Next()) {
        // Stopping at the deepest file leaves searches open, which gives Abort something to close.
        if (tree.RelativePath() == u"1\\2\\3\\f") break;
    }
    EXPECT_EQ(tree.RelativeFolder(), u"1\\2\\3");
    EXPECT_GT(OpenDescriptors(), before);
    tree.Abort();
    // The iterator is still alive here, so the count shows what Abort did and not what a
    // destructor would do.
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_FALSE(tree.Next());
}

TEST_F(FileIteratorsTest, LinksAreListedNotEnteredHiddenEntriesAreListed) {
    ASSERT_EQ(symlink("s", device.HostPath("A/to-s").c_str()), 0);
    ASSERT_EQ(symlink(".", device.HostPath("A/self").c_str()), 0);
    device.WriteHostFile("A/.hidden", "h");
    Targets targets(u"\\", {u"A"});
    FileIteratorPanel_c it;
    it.StartList(targets.Set(), true);
    Steps steps = Walk(it);
    // '/' sorts before '\', so "A/end" stands ahead of A's contents after the sort, although it is
    // the last step of the walk.
    std::sort(steps.begin(), steps.end());
    EXPECT_EQ(steps, (Steps{"A", "A/end", "A\\.hidden", "A\\s", "A\\s/end", "A\\s\\y", "A\\self", "A\\to-s", "A\\x"}));
}

TEST_F(FileIteratorsTest, CountTargetsCountsFilesFoldersAndBytesOnce) {
    ASSERT_EQ(symlink("A", device.HostPath("link").c_str()), 0);
    Targets targets(u"\\", {u"A", u"E", u"one", u"link"});
    int slow = 0;
    const TargetCount count = CountTargets(targets.Set(), [&] { ++slow; });
    EXPECT_EQ(count.folders, 3u);  // A, A\s, E; the link counts as an entry of its own
    EXPECT_EQ(count.files, 4u);    // x, y, one, link
    // x, y and one hold 2 + 3 + 1 = 6 bytes; the lower bound leaves room for a size given to the
    // link.
    EXPECT_GE(count.bytes, 6u);
    EXPECT_EQ(slow, 0);  // a quick count shows nothing
}

}  // namespace
}  // namespace karvo_test
