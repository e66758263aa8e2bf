// What the rest of the program does to a file pane: marks, the target set
// of an operation, reading and settings, and the pane's answers to its
// folder's changes.
#include "panel_fixture.h"

#include "settings/settings_vars.h"

#include <platform/device_setup.h>

#include <vector>

namespace {

std::vector<std::u16string> Names(const TargetSet& t) {
    std::vector<std::u16string> names;
    for (const FileEntry& e : t.entries) names.emplace_back(e.Name());
    return names;
}

class PanelOperationsTest : public PanelTest {
protected:
    // A folder "\d\" with the parent entry and files f000.txt, f001.txt...
    void OpenFolder(int files) {
        MakeFiles("d", files);
        config::file_pane_1_path = u"\\d\\";
        MakePane();
        panel->Read();
        ASSERT_EQ(panel->GetEntryCount(), files + 1);
        ASSERT_TRUE(panel->GetEntry(0).IsParent());
    }
};

TEST_F(PanelOperationsTest, TargetsAreTheMarkedEntriesOrTheOneUnderTheCursor) {
    OpenFolder(5);
    TargetSet t;
    // The cursor starts on "..": nothing to operate on.
    EXPECT_EQ(panel->GetCursor(), 0);
    EXPECT_FALSE(panel->CollectTargets(t));
    EXPECT_EQ(t.path, u"\\d\\");
    panel->MoveCursor(2);
    ASSERT_TRUE(panel->CollectTargets(t));
    EXPECT_EQ(Names(t), (std::vector<std::u16string>{u"f001.txt"}));
    // Marked entries win over the cursor, in list order, with their size.
    panel->MarkByName(u"f004.txt", 1);
    panel->MarkByName(u"f000.txt", 1);
    ASSERT_TRUE(panel->CollectTargets(t));
    EXPECT_EQ(Names(t), (std::vector<std::u16string>{u"f000.txt", u"f004.txt"}));
    EXPECT_EQ(t.markedSize, 2u);
    EXPECT_FALSE(panel->IsOperable(0));
    EXPECT_FALSE(panel->IsOperable(-1));
    EXPECT_FALSE(panel->IsOperable(6));
    EXPECT_TRUE(panel->IsOperable(5));
}

TEST_F(PanelOperationsTest, AllInvertAndMaskKeepTheParentUnmarked) {
    OpenFolder(4);
    const int before = panel->HeaderInvalidations();
    panel->SetAllMarks(1);
    EXPECT_EQ(panel->GetMarkedCount(), 4);
    EXPECT_FALSE(panel->GetEntry(0).IsMarked());
    EXPECT_GT(panel->HeaderInvalidations(), before);
    panel->MarkByName(u"f002.txt", 0);
    panel->InvertMarks();
    EXPECT_EQ(panel->GetMarkedCount(), 1);
    EXPECT_TRUE(panel->GetEntry(3).IsMarked());
    panel->SetAllMarks(0);
    panel->MarkByMask(u"*1.txt;*3.txt", false, 1);
    EXPECT_EQ(panel->GetMarkedCount(), 2);
    EXPECT_TRUE(panel->GetEntry(2).IsMarked() && panel->GetEntry(4).IsMarked());
}

TEST_F(PanelOperationsTest, ReadKeepsTopAndCursorOnThePage) {
    OpenFolder(40);
    const int capacity = panel->CurrentView().Capacity();
    ASSERT_EQ(capacity, 12);
    panel->EnsureVisible(35);
    EXPECT_EQ(panel->Top(), 35 - capacity + 1);
    EXPECT_EQ(panel->GetCursor(), 35);
    // Most files go: the top comes back so that a page is full, the cursor
    // onto the last entry.
    for (int i = 10; i < 40; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "\\d\\f%03d.txt", i);
        const std::u16string n = karvo_test::Utf16(name);
        ASSERT_TRUE(DeleteFileW(n.c_str()));
    }
    panel->Refresh();
    EXPECT_EQ(panel->GetEntryCount(), 11);
    EXPECT_EQ(panel->Top(), 0);
    EXPECT_EQ(panel->GetCursor(), 10);
    EXPECT_FALSE(IsWindowVisible(panel->GetScrollBar()));
}

TEST_F(PanelOperationsTest, EmptyListHasNoCursor) {
    // The root of an empty device lists nothing, not even a parent entry.
    MakePane();
    panel->Read();
    EXPECT_EQ(panel->GetEntryCount(), 0);
    EXPECT_EQ(panel->GetCursor(), -1);
    TargetSet t;
    EXPECT_FALSE(panel->CollectTargets(t));
    auto canvas = PaintedPane();  // no cursor, no info text, no crash
    EXPECT_TRUE(Empty(canvas->InkOf(test_colour::kFont, RECT{0, 114, 240, 131})));
    MakeFiles("", 1);
    panel->Read();
    EXPECT_EQ(panel->GetCursor(), 0) << "a cursor again once there is an entry";
}

TEST_F(PanelOperationsTest, LoadSettingsBindsPathViewSortAndChecks) {
    device.MakeHostDir("a");
    config::file_pane_1_path = u"a";
    config::file_pane_1_view = 3;
    config::file_pane_1_sort = 4;
    config::file_pane_1_sort_reverse = true;
    MakePane();
    EXPECT_EQ(config::file_pane_1_path, u"\\a\\") << "the normalised path is written back";
    EXPECT_EQ(panel->ViewIndex(), 3);
    EXPECT_EQ(panel->SortMode(), 4);
    EXPECT_TRUE(panel->Reverse());
    const PaneMenus_c& m = panel->Menus();
    EXPECT_EQ(GetMenuState(m.SortMenu(), 105, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(m.SortMenu(), 102, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(m.SortMenu(), 106, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(m.ViewMenu(), 250, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    // A view setting out of range gives the two-column view.
    config::file_pane_1_view = 9;
    panel->LoadSettings();
    EXPECT_EQ(panel->ViewIndex(), 1);
    EXPECT_EQ(config::file_pane_1_view, 1);
}

TEST_F(PanelOperationsTest, VanishedFolderFallsBackToTheRootOnRead) {
    config::file_pane_1_path = u"\\gone\\";
    MakePane();
    EXPECT_EQ(config::file_pane_1_path, u"\\gone\\") << "loading does not read";
    panel->Read();
    EXPECT_EQ(panel->GetPath(), u"\\");
    EXPECT_EQ(config::file_pane_1_path, u"\\");
}

// Records what the busy cursor looked like during a long read.
class WatchedPanel : public FilePanel_c {
public:
    using FilePanel_c::FilePanel_c;
    bool sawLongRead = false;
    HCURSOR cursorDuring = nullptr;

protected:
    void OnLongRead() override {
        FilePanel_c::OnLongRead();
        sawLongRead = Busy();
        cursorDuring = SetCursor(nullptr);
        SetCursor(cursorDuring);
    }
};

TEST_F(PanelOperationsTest, LongReadShowsTheWaitCursorUntilItEnds) {
    for (int files : {99, 150}) {
        MakeFiles("", files);
        auto watched = std::make_unique<WatchedPanel>(1, resources, groups, cards, DeviceFolderReader());
        ASSERT_TRUE(watched->CreateWindows(parent));
        watched->LoadSettings();
        watched->SetRect(RECT{0, 0, 240, 131});
        const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
        SetCursor(arrow);
        watched->Read();
        EXPECT_EQ(watched->sawLongRead, files >= 100) << files;
        if (files >= 100) {
            EXPECT_EQ(watched->cursorDuring, LoadCursorW(nullptr, IDC_WAIT));
        }
        EXPECT_FALSE(watched->Busy()) << files;
        const HCURSOR now = SetCursor(arrow);
        EXPECT_EQ(now, arrow) << "the cursor from before comes back";
    }
}

}  // namespace
