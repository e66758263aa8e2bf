// The pane's sort, view and pane menus and what their commands and those of
// the entry context menus do to the pane and its settings.
#include "panel_fixture.h"

#include "settings/settings_vars.h"

#include "gui/pump.h"

namespace {

bool Checked(HMENU menu, int id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; }

class PanelMenusTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        device.WriteHostFile("b.txt", "12345");
        device.WriteHostFile("a.dat", "1");
        device.WriteHostFile("c.bin", "123");
        MakePane();
        panel->Read();
    }
    std::u16string First() const { return std::u16string(panel->GetEntry(0).Name()); }
};

TEST_F(PanelMenusTest, PaneMenuHoldsSortAndViewAsSubmenus) {
    const HMENU pane = panel->Menus().PaneMenu();
    ASSERT_EQ(GetMenuItemCount(pane), 4);
    EXPECT_EQ(GetMenuItemID(pane, 0), 252u);
    EXPECT_EQ(GetSubMenu(pane, 2), panel->Menus().SortMenu());
    EXPECT_EQ(GetSubMenu(pane, 3), panel->Menus().ViewMenu());
    EXPECT_EQ(GetMenuItemCount(panel->Menus().SortMenu()), 7);
    EXPECT_EQ(GetMenuItemCount(panel->Menus().ViewMenu()), 5);
}

TEST_F(PanelMenusTest, SortCommandsReadAgainAndKeepTheSettings) {
    const HMENU sort = panel->Menus().SortMenu();
    // Size: the largest file first; then reversed.
    panel->RunMenuCommand(104);
    EXPECT_EQ(config::file_pane_1_sort, 3);
    EXPECT_EQ(First(), u"b.txt");
    EXPECT_TRUE(Checked(sort, 104));
    EXPECT_FALSE(Checked(sort, 102));
    panel->MarkByName(u"c.bin", 1);
    panel->RunMenuCommand(106);
    EXPECT_TRUE(config::file_pane_1_sort_reverse);
    EXPECT_TRUE(Checked(sort, 106));
    EXPECT_EQ(First(), u"a.dat");
    EXPECT_EQ(panel->GetMarkedCount(), 0) << "a new read clears the marks";
    // Modes the menu has no item for check none of 101 to 105.
    config::file_pane_1_sort = 5;
    panel->LoadSettings();
    for (int id = 101; id <= 105; ++id) EXPECT_FALSE(Checked(sort, id)) << id;
}

TEST_F(PanelMenusTest, ViewCommandsChangeTheViewAndItsPage) {
    panel->RunMenuCommand(249);
    EXPECT_EQ(panel->ViewIndex(), 2);
    EXPECT_EQ(config::file_pane_1_view, 2);
    EXPECT_EQ(panel->CurrentView().Capacity(), 18);
    EXPECT_TRUE(RectEq(panel->CurrentView().Rect(), RECT{0, 17, 240, 113}));
    EXPECT_TRUE(Checked(panel->Menus().ViewMenu(), 249));
    EXPECT_FALSE(Checked(panel->Menus().ViewMenu(), 248));
}

// A view with a smaller page scrolls to the cursor's entry instead of moving
// the cursor onto another one, so the action key still opens what was chosen.
TEST_F(PanelMenusTest, ViewChangeKeepsTheCursorEntryAndScrollsToIt) {
    MakeFiles("", 30);
    panel->Read();
    panel->RunMenuCommand(249);  // three columns, 18 a page
    const struct {
        int command;
        int32_t capacity;
    } steps[] = {{247, 6}, {249, 18}, {248, 12}, {250, 5}, {249, 18}};
    panel->PlaceCursorOnName(u"f013.txt");
    const int32_t chosen = panel->GetCursor();
    ASSERT_EQ(chosen, 16) << "the 17th entry, on the first page of three columns";
    for (const auto& step : steps) {
        panel->RunMenuCommand(step.command);
        ASSERT_EQ(panel->CurrentView().Capacity(), step.capacity) << step.command;
        EXPECT_EQ(panel->GetCursor(), chosen) << step.command;
        EXPECT_LE(panel->Top(), chosen) << step.command;
        EXPECT_GT(panel->Top() + step.capacity, chosen) << step.command;
    }
    // From a scrolled one-column page to the top of a larger one.
    panel->RunMenuCommand(247);
    panel->PlaceCursorOnName(u"f028.txt");
    panel->RunMenuCommand(249);
    EXPECT_EQ(std::u16string(panel->GetEntry(panel->GetCursor()).Name()), u"f028.txt");
    EXPECT_EQ(panel->Top(), panel->GetEntryCount() - 18) << "the page ends with the last entry";
}

TEST_F(PanelMenusTest, MarkClearAndClearAllActOnTheCursorEntry) {
    panel->MoveCursor(1);
    panel->RunMenuCommand(260);
    EXPECT_TRUE(panel->GetEntry(1).IsMarked());
    panel->MoveCursor(2);
    panel->RunMenuCommand(260);
    panel->RunMenuCommand(261);
    EXPECT_FALSE(panel->GetEntry(2).IsMarked());
    EXPECT_EQ(panel->GetMarkedCount(), 1);
    panel->SetAllMarks(1);
    panel->RunMenuCommand(262);
    EXPECT_EQ(panel->GetMarkedCount(), 0);
}

// Through the pane menu's submenus with the direction pad: down to "Sort"
// or "View", right into it (onto its first item), down to the choice.
TEST_F(PanelMenusTest, PaneMenuReachesSortAndViewThroughItsSubmenus) {
    const auto press = [](std::initializer_list<UINT> keys) { karvo_test::QueueKeys(keys); };
    press({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(panel->ShowPaneMenu(10, 10), 250);
    EXPECT_EQ(panel->ViewIndex(), 3);
    EXPECT_EQ(config::file_pane_1_view, 3);
    press({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(panel->ShowPaneMenu(10, 10), 105);
    EXPECT_EQ(panel->SortMode(), 4);
    EXPECT_EQ(config::file_pane_1_sort, 4);
    // Dismissed, nothing changes.
    press({VK_ESCAPE});
    EXPECT_EQ(panel->ShowSortMenu(10, 10), 0);
    EXPECT_EQ(panel->SortMode(), 4);
}

}  // namespace
