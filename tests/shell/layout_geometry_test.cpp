// The main window's rectangle, the orientation of the panes and the
// splitter's position: full screen, the input panel, rotation, clamping.
#include "layout_fixture.h"

#include <algorithm>

#include "gui/screen.h"

#include <platform/device_setup.h>

namespace {

TEST_F(LayoutTest, OrientationFollowsTheScreenUnlessForced) {
    struct Case {
        int width, height, force;
        PaneOrientation expected;
    };
    const Case cases[] = {
        {240, 320, -1, PaneOrientation::Stacked},    {320, 240, -1, PaneOrientation::SideBySide},
        {240, 240, -1, PaneOrientation::SideBySide}, {320, 240, 0, PaneOrientation::Stacked},
        {240, 320, 1, PaneOrientation::SideBySide},  {240, 320, 7, PaneOrientation::SideBySide},
    };
    for (const Case& c : cases) {
        Shell().screenWidth = c.width;
        Shell().screenHeight = c.height;
        config::pane_force_layout = c.force;
        EXPECT_EQ(Orientation(), c.expected) << c.width << "x" << c.height << " force " << c.force;
    }
}

TEST_F(LayoutTest, StartPlacesWindowPanesAndCentredBar) {
    ASSERT_TRUE(Start());
    // Between the task bar (26) and the menu bar (294); the first launch
    // centres the bar in the 268-pixel client: (268 - 6) / 2 = 131.
    EXPECT_EQ(ScreenRect(MainWindow()), (RECT{0, 26, 240, 294}));
    EXPECT_EQ(config::splitter_y, 131);
    EXPECT_EQ(ScreenRect(Pane1()->Window()), (RECT{0, 26, 240, 157}));
    EXPECT_EQ(ScreenRect(Bar()), (RECT{0, 157, 240, 163}));
    EXPECT_EQ(ScreenRect(Pane2()->Window()), (RECT{0, 163, 240, 294}));
    EXPECT_TRUE(Visible(Bar()));
    // The panes' minimum height at 240x320: info line 16 + 2 x slider 12 +
    // text 14 + 6.
    EXPECT_EQ(Shell().splitter->LowLimit(), 60);
    EXPECT_EQ(Shell().splitter->HighLimit(), 268 - 60);
    EXPECT_FALSE(Shell().splitter->Vertical());
}

TEST_F(LayoutTest, FullScreenTakesTheTaskBarsPlaceAndRecentres) {
    ASSERT_TRUE(Start());
    config::splitter_y = 40;
    PositionSplitter(false);
    ToggleFullScreen();
    EXPECT_TRUE(config::fullscreen);
    EXPECT_EQ(ScreenRect(MainWindow()), (RECT{0, 0, 240, 294}));
    EXPECT_FALSE(Visible(FindWindowW(u"HHTaskBar", nullptr)));
    EXPECT_EQ(config::splitter_y, (294 - 6) / 2);
    EXPECT_EQ(ScreenRect(Pane2()->Window()).bottom, 294);

    config::splitter_y = 40;
    ToggleFullScreen();
    EXPECT_FALSE(config::fullscreen);
    EXPECT_EQ(ScreenRect(MainWindow()), (RECT{0, 26, 240, 294}));
    EXPECT_TRUE(Visible(FindWindowW(u"HHTaskBar", nullptr)));
    EXPECT_EQ(config::splitter_y, 131);
}

TEST_F(LayoutTest, InputPanelShrinksTheWindowInBothModes) {
    ASSERT_TRUE(Start());
    // The panel announces itself with WM_SETTINGCHANGE; the window ends at
    // the visible desktop's bottom, 320 - 26 - 80, and the bar is centred.
    SipShowIM(SIPF_ON);
    Pump();
    EXPECT_EQ(ScreenRect(MainWindow()), (RECT{0, 26, 240, 214}));
    EXPECT_EQ(config::splitter_y, (188 - 6) / 2);
    EXPECT_EQ(ScreenRect(Pane2()->Window()).bottom, 214);

    ToggleFullScreen();
    EXPECT_EQ(ScreenRect(MainWindow()), (RECT{0, 0, 240, 214}));

    SipShowIM(SIPF_OFF);
    Pump();
    EXPECT_EQ(ScreenRect(MainWindow()), (RECT{0, 0, 240, 294}));
    EXPECT_EQ(config::splitter_y, (294 - 6) / 2);
}

TEST_F(LayoutTest, DialogRectangleKeepsTheTaskBarAndRoomForAnExtraBar) {
    ASSERT_TRUE(Start());
    config::fullscreen = true;
    ApplyWindowGeometry();
    struct Case {
        bool forDialog, extraBar;
        RECT expected;
    };
    const Case cases[] = {
        {false, false, {0, 0, 240, 294}},
        {false, true, {0, 0, 240, 294}},  // the extra bar is only for dialogs
        {true, false, {0, 26, 240, 294}},
        {true, true, {0, 26, 240, 274}},
    };
    for (const Case& c : cases) {
        RECT r{};
        ASSERT_TRUE(ComputeMainWindowRect(c.forDialog, c.extraBar, r));
        EXPECT_EQ(r, c.expected) << c.forDialog << c.extraBar;
    }
    // The panel's visible desktop wins over the extra bar.
    SipShowIM(SIPF_ON);
    RECT r{};
    ASSERT_TRUE(ComputeMainWindowRect(true, true, r));
    EXPECT_EQ(r, (RECT{0, 26, 240, 214}));
}

TEST_F(LayoutTest, HighResolutionDialogLeavesFortyPixels) {
    gdi::ResizeScreen(480, 640);
    ASSERT_TRUE(Start());
    EXPECT_EQ(ScreenRect(MainWindow()), (RECT{0, 52, 480, 588}));
    RECT r{};
    ASSERT_TRUE(ComputeMainWindowRect(true, true, r));
    EXPECT_EQ(r, (RECT{0, 52, 480, 548}));
    // Thickness 12 in the 536-pixel client, centred on the first launch.
    EXPECT_EQ(ScreenRect(Bar()), (RECT{0, 52 + 262, 480, 52 + 274}));
}

TEST_F(LayoutTest, StoredPositionIsClampedToTheClientInBothOrientations) {
    ASSERT_TRUE(Start());
    struct Case {
        int force;
        int stored;
        int expected;
    };
    // Stacked: client height 268; side by side: client width 240.
    const Case cases[] = {
        {0, 500, 262}, {0, -5, 0}, {0, 40, 40}, {0, 262, 262}, {1, 500, 234}, {1, -1, 0}, {1, 100, 100},
    };
    for (const Case& c : cases) {
        config::pane_force_layout = c.force;
        int& stored = c.force == 0 ? config::splitter_y : config::splitter_x;
        stored = c.stored;
        ApplyWindowGeometry();
        PositionSplitter(false);
        EXPECT_EQ(stored, c.expected) << c.force << " " << c.stored;
        const RECT p1 = ScreenRect(Pane1()->Window());
        const RECT p2 = ScreenRect(Pane2()->Window());
        const RECT bar = ScreenRect(Bar());
        // The panes take the stored position; the bar stays within the
        // panes' minimum sizes (60 high, 52 wide).
        if (c.force == 0) {
            const int at = std::clamp(c.expected, 60, 268 - 60 - 6);
            EXPECT_EQ(p1, (RECT{0, 26, 240, 26 + c.expected}));
            EXPECT_EQ(bar, (RECT{0, 26 + at, 240, 32 + at}));
            EXPECT_EQ(p2, (RECT{0, 32 + c.expected, 240, 294}));
        } else {
            EXPECT_EQ(p1, (RECT{0, 26, c.expected, 294}));
            // The vertical bar reaches the screen's height; the window clips it.
            const int at = std::clamp(c.expected, 52, 240 - 52 - 6);
            EXPECT_EQ(Shell().splitter->Bounds(), (RECT{at, 0, at + 6, 320}));
            EXPECT_TRUE(Shell().splitter->Vertical());
            EXPECT_EQ(p2, (RECT{c.expected + 6, 26, 240, 294}));
        }
    }
    // Centring uses the same extents.
    config::pane_force_layout = 1;
    PositionSplitter(true);
    EXPECT_EQ(config::splitter_x, 117);
    EXPECT_EQ(config::splitter_y, 262) << "the other orientation's position is kept";
}

TEST_F(LayoutTest, RotationReappliesTheGeometryFromEachOrientationsPosition) {
    ASSERT_TRUE(Start());
    config::splitter_x = 200;
    gui::ResizeDeviceScreen(320, 240);
    Pump();
    // Side by side now: the window between the bars of the turned screen.
    EXPECT_EQ(ScreenRect(MainWindow()), (RECT{0, 26, 320, 214}));
    EXPECT_EQ(ScreenRect(Pane1()->Window()), (RECT{0, 26, 200, 214}));
    EXPECT_EQ(ScreenRect(Pane2()->Window()), (RECT{206, 26, 320, 214}));
    EXPECT_EQ(config::splitter_y, 131) << "stacked position kept";

    config::splitter_x = 1000;
    gui::ResizeDeviceScreen(240, 320);
    Pump();
    EXPECT_EQ(ScreenRect(MainWindow()), (RECT{0, 26, 240, 294}));
    EXPECT_EQ(ScreenRect(Pane1()->Window()), (RECT{0, 26, 240, 157}));
    EXPECT_EQ(config::splitter_x, 1000) << "unused while stacked";
    gui::ResizeDeviceScreen(320, 240);
    Pump();
    EXPECT_EQ(config::splitter_x, 157) << "a position that leaves pane 2 no room is centred instead";

    // A pane narrower than a third of the turned screen gets the bar centred.
    for (const auto& [stored, kept] : {std::pair{30, false}, {106, true}, {208, true}, {209, false}}) {
        config::splitter_x = stored;
        gui::ResizeDeviceScreen(240, 320);
        Pump();
        gui::ResizeDeviceScreen(320, 240);
        Pump();
        EXPECT_EQ(config::splitter_x, kept ? stored : 157) << stored;
    }
}

TEST_F(LayoutTest, GeometryFailsWithoutWindowOrWhenTheShellRefuses) {
    EXPECT_FALSE(ApplyWindowGeometry()) << "no main window yet";

    ASSERT_TRUE(Start());
    config::fullscreen = true;
    for (const char* function : {"SipGetInfo", "SHFullScreen"}) {
        platform::InjectFault(function, 1, ERROR_GEN_FAILURE);
        EXPECT_FALSE(ApplyWindowGeometry()) << function;
        EXPECT_EQ(ScreenRect(MainWindow()), (RECT{0, 26, 240, 294})) << function << ": nothing moved";
        EXPECT_TRUE(Visible(FindWindowW(u"HHTaskBar", nullptr))) << function;
    }
    EXPECT_TRUE(ApplyWindowGeometry());
    EXPECT_EQ(ScreenRect(MainWindow()), (RECT{0, 0, 240, 294}));
}

TEST_F(LayoutTest, StartFailsWhenTheGeometryCannotBeApplied) {
    platform::InjectFault("SipGetInfo", 1, ERROR_GEN_FAILURE);
    EXPECT_FALSE(Initialise());
}

TEST_F(LayoutTest, NewThicknessKeepsTheLeadingEdgeWithinTheLimits) {
    ASSERT_TRUE(Start());
    config::splitter_thickness = 12;
    ApplySplitterThickness();
    EXPECT_EQ(ScreenRect(Bar()), (RECT{0, 157, 240, 169}));
    EXPECT_EQ(config::splitter_y, 131);
    EXPECT_EQ(ScreenRect(Pane2()->Window()), (RECT{0, 169, 240, 294}));
    // At the bottom the bar stops above the second pane's minimum height
    // (60); the thicker bar is pushed up from there and that edge is stored.
    config::splitter_thickness = 6;
    config::splitter_y = 262;
    PositionSplitter(false);
    config::splitter_thickness = 12;
    ApplySplitterThickness();
    EXPECT_EQ(config::splitter_y, 268 - 60 - 12);
    EXPECT_EQ(ScreenRect(Pane1()->Window()), (RECT{0, 26, 240, 222}));
    EXPECT_EQ(ScreenRect(Pane2()->Window()), (RECT{0, 234, 240, 294}));
}

}  // namespace
