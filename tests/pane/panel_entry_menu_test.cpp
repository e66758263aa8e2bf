// The entry context menus: which entries their commands act on and when
// "Rename" can be chosen.
#include "panel_fixture.h"

#include "gui/pump.h"

#include <vector>

namespace {

// The names the parent saw as targets when the pane sent it a command.
std::vector<std::u16string> g_targets;
int g_command = 0;
FilePanel_c* g_panel = nullptr;

LRESULT RecordingParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && g_panel) {
        g_command = LOWORD(wParam);
        TargetSet t;
        g_targets.clear();
        if (g_panel->CollectTargets(t))
            for (const FileEntry& e : t.entries) g_targets.emplace_back(e.Name());
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class PanelEntryMenuTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingParent));
        MakeFiles("", 6);
        MakePane();
        panel->Read();
        g_panel = panel.get();
        g_targets.clear();
        g_command = 0;
    }
    void TearDown() override {
        g_panel = nullptr;
        PanelTest::TearDown();
    }
    // Opens the menu of `index` and presses the keys queued for it.
    int Choose(int32_t index, std::initializer_list<UINT> keys) {
        karvo_test::QueueKeys(keys);
        return panel->ShowEntryMenu(index, 20, 40);
    }
    bool RenameEnabled(bool marked) const {
        return (GetMenuState(resources.EntryMenu(marked), 258, MF_BYCOMMAND) & MF_GRAYED) == 0;
    }
};

// Down twice passes "Properties" and the separator to "Copy/Move".
TEST_F(PanelEntryMenuTest, UnmarkedEntryActsAloneMarkedEntryOnAllMarked) {
    for (int i : {0, 3, 5}) panel->SetMark(i, 1);
    // An unmarked entry: the cursor goes onto it and the command sees it
    // alone; "Rename" can be chosen.
    EXPECT_EQ(Choose(2, {VK_DOWN, VK_DOWN, VK_RETURN}), 257);
    EXPECT_EQ(panel->GetCursor(), 2);
    EXPECT_EQ(g_command, 257);
    EXPECT_EQ(g_targets, (std::vector<std::u16string>{u"f002.txt"}));
    EXPECT_TRUE(RenameEnabled(false));
    EXPECT_FALSE(panel->CursorOnly()) << "cleared when the menu is done";
    TargetSet t;
    ASSERT_TRUE(panel->CollectTargets(t));
    EXPECT_EQ(t.entries.size(), 3u) << "outside the menu the marks count again";

    // A marked entry: all three marked entries; no renaming of three.
    EXPECT_EQ(Choose(3, {VK_DOWN, VK_DOWN, VK_RETURN}), 257);
    EXPECT_EQ(g_targets, (std::vector<std::u16string>{u"f000.txt", u"f003.txt", u"f005.txt"}));
    EXPECT_FALSE(RenameEnabled(true));
    // With a single marked entry it may be renamed.
    panel->SetMark(0, 0);
    panel->SetMark(5, 0);
    EXPECT_EQ(Choose(3, {VK_ESCAPE}), 0);
    EXPECT_TRUE(RenameEnabled(true));
}

TEST_F(PanelEntryMenuTest, MarkAndClearFromTheMenu) {
    // Properties, Copy/Move, Rename, Delete, Mark.
    EXPECT_EQ(Choose(4, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}), 260);
    EXPECT_TRUE(panel->GetEntry(4).IsMarked());
    EXPECT_EQ(g_command, 0) << "marking is the pane's own";
    // Properties, Copy/Move, Rename, Delete, Clear.
    EXPECT_EQ(Choose(4, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}), 261);
    EXPECT_EQ(panel->GetMarkedCount(), 0);
}

}  // namespace
