// Panes follow the folder they show: entries that another program makes,
// removes or renames appear in the pane within half a second, with the
// marks, the cursor's entry and its row kept; bursts give a few reads; no
// read while an operation or a dialog holds the panes.
#include "shell_fixture.h"

#include "pane/file_panel.h"
#include "settings/settings_vars.h"
#include "shell/card_changes.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "support/input.h"

#include <platform/api.h>
#include <platform/device_setup.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class FolderFollowTest : public ShellTest {
protected:
    // Pane 1 shows "\w\" (sorted by name) holding `files`.
    FilePanel_c& Start(const Names& files) {
        for (const std::string& f : files) device.WriteHostFile("w/" + f, "x");
        config::file_pane_1_path = u"\\w\\";
        config::file_pane_1_sort = 1;
        EXPECT_TRUE(Initialise());
        return *Shell().pane1;
    }
    void TearDown() override {
        Shutdown();
        ShellTest::TearDown();
    }
    std::string Host(const std::string& name) const { return device.HostPath("w/" + name); }
    void Touch(const std::string& name) const { std::fclose(std::fopen(Host(name).c_str(), "w")); }

    static Names Listed(const FilePanel_c& pane) {
        Names out;
        for (int32_t i = 0; i < pane.GetEntryCount(); ++i) out.push_back(karvo_test::Utf8(pane.GetEntry(i).Name()));
        return out;
    }
    static Names Marked(const FilePanel_c& pane) {
        Names out;
        for (int32_t i = 0; i < pane.GetEntryCount(); ++i)
            if (pane.GetEntry(i).IsMarked()) out.push_back(karvo_test::Utf8(pane.GetEntry(i).Name()));
        return out;
    }
    // Lets device time pass a message at a time until the pane has begun a
    // stepped read (within a second).
    static bool UntilStepReadBegins(const FilePanel_c& pane) {
        for (int tick = 0; tick < 100; ++tick) {
            platform::AdvanceVirtualTime(10);
            for (int n = 0; n < 100; ++n) {
                if (pane.StepReading()) return true;
                if (karvo_test::PumpUntilIdle(1) == 0) break;
            }
        }
        return false;
    }
    static std::string AtCursor(const FilePanel_c& pane) {
        const int32_t c = pane.GetCursor();
        return c < 0 ? std::string() : karvo_test::Utf8(pane.GetEntry(c).Name());
    }
};

TEST_F(FolderFollowTest, MadeRemovedAndRenamedEntriesShowWithMarksAndCursorKept) {
    FilePanel_c& pane = Start({"a", "b", "c", "d", "e"});
    ASSERT_TRUE(pane.FollowingFolder());
    pane.MarkByName(u"b", 1);
    pane.MarkByName(u"d", 1);
    pane.PlaceCursorOnName(u"c");
    struct Step {
        const char* what;
        std::function<void()> change;
        Names listed;
        Names marked;
        std::string cursor;
    } steps[] = {
        {"made", [&] { Touch("bb"); }, {"..", "a", "b", "bb", "c", "d", "e"}, {"b", "d"}, "c"},
        {"removed before the cursor",
         [&] { fs::remove(Host("a")); },
         {"..", "b", "bb", "c", "d", "e"},
         {"b", "d"},
         "c"},
        {"renamed", [&] { fs::rename(Host("e"), Host("f")); }, {"..", "b", "bb", "c", "d", "f"}, {"b", "d"}, "c"},
        {"the cursor's entry removed", [&] { fs::remove(Host("c")); }, {"..", "b", "bb", "d", "f"}, {"b", "d"}, "d"},
        {"a marked entry renamed", [&] { fs::rename(Host("d"), Host("e")); }, {"..", "b", "bb", "e", "f"}, {"b"}, "e"},
        {"written", [&] { device.WriteHostFile("w/b", "longer"); }, {"..", "b", "bb", "e", "f"}, {"b"}, "e"},
    };
    int reads = pane.ChangeReads();
    for (const Step& s : steps) {
        // Spaced apart: each change is its own burst.
        karvo_test::Wait(1000);
        s.change();
        EXPECT_EQ(pane.ChangeReads(), reads) << s.what << ": not before the pane looks";
        karvo_test::Wait(500);
        EXPECT_EQ(Listed(pane), s.listed) << s.what;
        EXPECT_EQ(Marked(pane), s.marked) << s.what;
        EXPECT_EQ(AtCursor(pane), s.cursor) << s.what;
        EXPECT_EQ(pane.ChangeReads(), ++reads) << s.what;
        if (std::string(s.what) == "written") {
            EXPECT_EQ(pane.GetEntry(1).Size(), 6u);
        }
    }
}

TEST_F(FolderFollowTest, TheCursorKeepsItsRowOnAScrolledPage) {
    Names files;
    for (int i = 0; i < 200; ++i) files.push_back("f" + std::to_string(1000 + i));
    FilePanel_c& pane = Start(files);
    pane.SetTop(100);
    pane.PlaceCursorOnName(u"f1105");
    ASSERT_EQ(AtCursor(pane), "f1105");
    const int32_t row = pane.GetCursor() - pane.Top();
    const int32_t top = pane.Top();
    ASSERT_GT(top, 10);
    // Ten entries before the page go: the cursor's entry moves up the list
    // but stays on its row.
    for (int i = 0; i < 10; ++i) fs::remove(Host("f" + std::to_string(1010 + i)));
    karvo_test::Wait(500);
    EXPECT_EQ(AtCursor(pane), "f1105");
    EXPECT_EQ(pane.GetCursor() - pane.Top(), row);
    EXPECT_EQ(pane.Top(), top - 10);
}

TEST_F(FolderFollowTest, NoReadWhileAnOperationOrADialogHoldsThePanes) {
    FilePanel_c& pane = Start({"a"});
    const int reads = pane.ChangeReads();
    {
        const CardChangesHeld_c operation;
        Touch("during-operation");
        karvo_test::Wait(2000);
        EXPECT_EQ(pane.ChangeReads(), reads);
        EXPECT_EQ(Listed(pane), (Names{"..", "a"}));
    }
    karvo_test::Wait(500);
    EXPECT_EQ(Listed(pane), (Names{"..", "a", "during-operation"}));

    // A modal dialog (a name being typed) disables the main window.
    EnableWindow(Shell().mainWindow, FALSE);
    Touch("during-dialog");
    karvo_test::Wait(2000);
    EXPECT_EQ(Listed(pane), (Names{"..", "a", "during-operation"}));
    EnableWindow(Shell().mainWindow, TRUE);
    karvo_test::Wait(500);
    EXPECT_EQ(Listed(pane), (Names{"..", "a", "during-dialog", "during-operation"}));

    // A read of the pane's own (an operation's end) covers the changes
    // before it: no second read follows.
    Touch("before-refresh");
    const int before = pane.ChangeReads();
    pane.Refresh();
    karvo_test::Wait(1000);
    EXPECT_EQ(pane.ChangeReads(), before);
    EXPECT_EQ(pane.GetEntryCount(), 5);
}

TEST_F(FolderFollowTest, ABurstOfTenThousandChangesGivesAFewReads) {
    FilePanel_c& pane = Start({"a"});
    const int reads = pane.ChangeReads();
    // 10,000 files made over one second of device time, as an archive
    // unpacks: 200 every 20 ms.
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 200; ++i) Touch("n" + std::to_string(round * 200 + i));
        karvo_test::Wait(20);
    }
    const int duringBurst = pane.ChangeReads() - reads;
    karvo_test::Wait(500);
    const int caused = pane.ChangeReads() - reads;
    std::printf("10000 changes over 1000 ms: %d reads during the burst, %d in all\n", duringBurst, caused);
    RecordProperty("reads", caused);
    EXPECT_GE(duringBurst, 1) << "the pane shows the burst as it goes";
    EXPECT_LE(duringBurst, 3) << "at most a few reads a second";
    EXPECT_LE(caused, 4);
    EXPECT_EQ(pane.GetEntryCount(), 1 + 1 + 10000) << "the whole burst is shown half a second after it";
}

TEST_F(FolderFollowTest, ALargeFolderIsReadInStepsThatLetInputThrough) {
    Names files;
    for (int i = 0; i < 5000; ++i) files.push_back("f" + std::to_string(10000 + i));
    FilePanel_c& pane = Start(files);
    pane.MarkByName(u"f10003", 1);
    pane.PlaceCursorOnName(u"f10002");
    const int reads = pane.ChangeReads();
    Touch("f10000a");
    fs::remove(Host("f10001"));
    ASSERT_TRUE(UntilStepReadBegins(pane));
    EXPECT_EQ(pane.GetEntryCount(), 5001) << "the old listing stays while the new one is read";
    // A key pressed meanwhile is answered before the read goes on.
    karvo_test::QueueKey(VK_DOWN);
    karvo_test::PumpUntilIdle(4);
    EXPECT_TRUE(pane.StepReading());
    EXPECT_EQ(AtCursor(pane), "f10003");
    karvo_test::PumpUntilIdle();
    EXPECT_FALSE(pane.StepReading());
    EXPECT_EQ(pane.ChangeReads(), reads + 1);
    EXPECT_GE(pane.ChangeReadSteps(), 5) << "a thousand entries a step";
    EXPECT_EQ(pane.GetEntryCount(), 5001);
    EXPECT_EQ(karvo_test::Utf8(pane.GetEntry(1).Name()), "f10000");
    EXPECT_EQ(karvo_test::Utf8(pane.GetEntry(2).Name()), "f10000a");
    EXPECT_EQ(Marked(pane), (Names{"f10003"}));
    EXPECT_EQ(AtCursor(pane), "f10003") << "the cursor stays where the key took it";

    // A read of the pane's own (the user opened another folder) ends a
    // stepped read that has begun.
    Touch("late");
    ASSERT_TRUE(UntilStepReadBegins(pane));
    pane.ChangePath(u"\\");
    pane.Read();
    EXPECT_FALSE(pane.StepReading());
    karvo_test::Wait(500);
    EXPECT_EQ(pane.GetPath(), u"\\");
}

TEST_F(FolderFollowTest, AFolderThatGoesLeavesThePaneOnTheRoot) {
    FilePanel_c& pane = Start({"a"});
    fs::remove_all(device.HostPath("w"));
    karvo_test::Wait(500);
    EXPECT_EQ(pane.GetPath(), u"\\");
    // And the root is followed from then on.
    device.WriteHostFile("new-top", "");
    karvo_test::Wait(500);
    const Names listed = Listed(pane);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "new-top"), listed.end());
}

}  // namespace
