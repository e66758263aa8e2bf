// Maximizing and restoring the panes, and which pane is active.
#include "layout_fixture.h"

namespace {

// Maximizing touches several things that have to agree: the flags inside each pane, the two
// settings, the active pane, and which windows are visible and where. The tests move between these
// states with the maximize, restore, switch and activate calls and compare the parts after each
// step. The expected rectangles belong to a main window from y = 26 to 294, whose 268-pixel client
// holds a 6-pixel bar between the panes.
TEST_F(LayoutTest, MaximizeEachPaneThenRestore) {
    ASSERT_TRUE(Start());
    for (int number : {1, 2}) {
        FilePanel_c* pane = number == 1 ? Pane1() : Pane2();
        FilePanel_c* other = number == 1 ? Pane2() : Pane1();
        // An off-centre position, so that the 131 expected after restoring can only come from
        // centring again: (268 - 6) / 2 = 131.
        config::splitter_y = 40;
        PositionSplitter(false);
        MaximizePane(*pane);
        EXPECT_EQ(ScreenRect(pane->Window()), (RECT{0, 26, 240, 294})) << number;
        EXPECT_TRUE(Visible(pane->Window())) << number;
        EXPECT_FALSE(Visible(other->Window())) << number;
        EXPECT_FALSE(Visible(Bar())) << number;
        EXPECT_TRUE(pane->IsMaximized() && pane->IsActive()) << number;
        EXPECT_FALSE(other->IsMaximized() || other->IsActive()) << number;
        EXPECT_TRUE(number == 1 ? config::pane_1_maximized : config::pane_2_maximized) << number;
        EXPECT_EQ(ActivePane(), pane) << number;

        RestorePanes();
        EXPECT_FALSE(config::pane_1_maximized || config::pane_2_maximized) << number;
        EXPECT_FALSE(pane->IsMaximized()) << number;
        EXPECT_EQ(ActivePane(), pane) << "restoring keeps the active pane";
        EXPECT_TRUE(Visible(Pane1()->Window()) && Visible(Pane2()->Window()) && Visible(Bar())) << number;
        // Re-centred, whatever the position was.
        EXPECT_EQ(config::splitter_y, 131) << number;
        // Pane 1 ends at 26 + 131 = 157, the bar takes 6 pixels, and pane 2 starts at 163.
        EXPECT_EQ(ScreenRect(Pane1()->Window()), (RECT{0, 26, 240, 157})) << number;
        EXPECT_EQ(ScreenRect(Pane2()->Window()), (RECT{0, 163, 240, 294})) << number;
    }
}

TEST_F(LayoutTest, MaximizingTheHiddenPaneShowsItAndHidesTheOther) {
    ASSERT_TRUE(Start());
    MaximizePane(*Pane1());
    // Switching changes only which pane is active, not the layout, so the active pane is now the
    // hidden one while pane 1 still fills the window.
    SwitchPanes();
    EXPECT_EQ(ActivePane(), Pane2()) << "the hidden pane becomes active";
    EXPECT_TRUE(Pane1()->IsMaximized());
    // The maximize_panel button: the active pane is not maximized, so it is.
    ToggleMaximizeActivePane();
    EXPECT_TRUE(Visible(Pane2()->Window()));
    EXPECT_EQ(ScreenRect(Pane2()->Window()), (RECT{0, 26, 240, 294}));
    EXPECT_FALSE(Visible(Pane1()->Window()));
    EXPECT_FALSE(Pane1()->IsMaximized());
    EXPECT_TRUE(config::pane_1_maximized) << "the other pane's setting is left as it was";
    EXPECT_TRUE(config::pane_2_maximized);
    // Pressed again, it restores both.
    ToggleMaximizeActivePane();
    EXPECT_FALSE(Pane2()->IsMaximized());
    // Both settings were set at this point, so restoring has to clear the pair and not just the
    // setting of the pane that was maximized.
    EXPECT_FALSE(config::pane_1_maximized || config::pane_2_maximized);
    EXPECT_TRUE(Visible(Pane1()->Window()) && Visible(Bar()));
}

TEST_F(LayoutTest, PaneMaximizeButtonTogglesAndGivesTheFocusBack) {
    ASSERT_TRUE(Start());
    // The focus starts on the pane, so finding it on the main window afterwards proves that the
    // handler moved it. It is put back before the second press for the same reason.
    SetFocus(Pane2()->Window());
    OnPaneMaximizeButton(*Pane2());
    EXPECT_TRUE(Pane2()->IsMaximized());
    EXPECT_EQ(ActivePane(), Pane2());
    EXPECT_EQ(GetFocus(), MainWindow());
    SetFocus(Pane2()->Window());
    OnPaneMaximizeButton(*Pane2());
    EXPECT_FALSE(Pane2()->IsMaximized());
    EXPECT_TRUE(Visible(Pane1()->Window()));
    EXPECT_EQ(GetFocus(), MainWindow());
}

TEST_F(LayoutTest, ActivationRedrawsOnlyTheHeadersThatChange) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(ActivePane(), Pane1());
    // Start-up may already have invalidated the headers, so the checks compare against these
    // counts and not against zero.
    const int h1 = Pane1()->HeaderInvalidations();
    const int h2 = Pane2()->HeaderInvalidations();
    ActivatePane(*Pane1());
    EXPECT_EQ(Pane1()->HeaderInvalidations(), h1) << "already active: nothing";
    EXPECT_EQ(Pane2()->HeaderInvalidations(), h2);
    SwitchPanes();
    EXPECT_EQ(ActivePane(), Pane2());
    EXPECT_TRUE(Pane2()->IsActive());
    EXPECT_FALSE(Pane1()->IsActive());
    // One redraw for the pane that lost the active state and one for the pane that gained it.
    EXPECT_EQ(Pane1()->HeaderInvalidations(), h1 + 1);
    EXPECT_EQ(Pane2()->HeaderInvalidations(), h2 + 1);
    SwitchPanes();
    EXPECT_EQ(ActivePane(), Pane1());
}

TEST_F(LayoutTest, StartMaximizesThePaneWhoseSettingIsSet) {
    struct Case {
        const char* config;
        int maximized;  // 0: none
    };
    // With both settings set pane 1 wins. The running shell can get into that state by maximizing
    // one pane while the other is still maximized.
    const Case cases[] = {
        {"pane_2_maximized = true;\n", 2},
        {"pane_1_maximized = true;\npane_2_maximized = true;\n", 1},
        {"", 0},
    };
    for (const Case& c : cases) {
        NewProcess();
        // On a first launch the bar is centred, which would hide the stored position; with the
        // flag off, 60 must survive and pane 1 ends at 26 + 60 = 86.
        WriteProgramFile("config.ini", std::string(c.config) + "first_launch = false;\nsplitter_y = 60;\n");
        ASSERT_TRUE(Start()) << c.config;
        // With nothing maximized pane 1 is still the one expected to be active.
        FilePanel_c* expected = c.maximized == 2 ? Pane2() : Pane1();
        EXPECT_EQ(ActivePane(), expected) << c.config;
        EXPECT_EQ(expected->IsMaximized(), c.maximized != 0) << c.config;
        EXPECT_EQ(Visible(Bar()), c.maximized == 0) << c.config;
        if (c.maximized) {
            EXPECT_EQ(ScreenRect(expected->Window()), (RECT{0, 26, 240, 294})) << c.config;
            EXPECT_FALSE(Visible((c.maximized == 1 ? Pane2() : Pane1())->Window())) << c.config;
        } else {
            EXPECT_EQ(ScreenRect(Pane1()->Window()), (RECT{0, 26, 240, 86})) << "not centred";
        }
        // Each case needs its own start, so the shell is stopped before NewProcess prepares the
        // next one. After the last case TearDown calls Shutdown once more.
        Shutdown();
    }
}

}  // namespace
