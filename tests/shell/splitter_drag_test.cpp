// The splitter under the stylus: its colours, the drag that re-lays the
// panes, its limits, and the capture given back on every way a drag ends.
#include "layout_fixture.h"

namespace {

// The bar starts centred at 131..137 of the client, 157..163 on the screen.
constexpr int kBarScreenTop = 157;

TEST_F(LayoutTest, BarIsDrawnInFillAndPressedWhileTheStylusIsDown) {
    ASSERT_TRUE(Start());
    const uint32_t border = Rgb(colors::splitter_border);
    const uint32_t fill = Rgb(colors::splitter_fill);
    const uint32_t pressed = Rgb(colors::splitter_pressed);
    ASSERT_NE(fill, pressed);
    EXPECT_EQ(PixelAt(0, kBarScreenTop), border);
    EXPECT_EQ(PixelAt(120, kBarScreenTop), border);
    EXPECT_EQ(PixelAt(239, kBarScreenTop + 3), border);
    EXPECT_EQ(PixelAt(120, kBarScreenTop + 5), border);
    EXPECT_EQ(PixelAt(120, kBarScreenTop + 1), fill);
    EXPECT_EQ(PixelAt(1, kBarScreenTop + 4), fill);

    karvo_test::Down({120, kBarScreenTop + 2});
    EXPECT_TRUE(Shell().splitter->Dragging());
    EXPECT_EQ(GetCapture(), Bar());
    EXPECT_EQ(PixelAt(120, kBarScreenTop + 2), pressed);
    EXPECT_EQ(PixelAt(120, kBarScreenTop), border);

    karvo_test::Up({120, kBarScreenTop + 2});
    EXPECT_FALSE(Shell().splitter->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(PixelAt(120, kBarScreenTop + 2), fill);
}

TEST_F(LayoutTest, DragMovesTheBarAndThePanesWithIt) {
    ASSERT_TRUE(Start());
    // Grabbed 2 pixels below its top edge, the bar keeps that grip.
    karvo_test::Down({50, kBarScreenTop + 2});
    karvo_test::Move({60, kBarScreenTop + 2 + 41});
    EXPECT_EQ(config::splitter_y, 172);
    EXPECT_EQ(ScreenRect(Bar()), (RECT{0, 26 + 172, 240, 26 + 178}));
    EXPECT_EQ(ScreenRect(Pane1()->Window()), (RECT{0, 26, 240, 198}));
    EXPECT_EQ(ScreenRect(Pane2()->Window()), (RECT{0, 204, 240, 294}));
    EXPECT_EQ(PixelAt(120, 26 + 174), Rgb(colors::splitter_pressed)) << "drawn at once in its new place";

    // Up to the first pane's minimum height (60).
    karvo_test::Move({60, kBarScreenTop + 2 - 100});
    EXPECT_EQ(config::splitter_y, 60);
    karvo_test::Up({60, kBarScreenTop + 2 - 100});
    EXPECT_EQ(GetCapture(), nullptr);

    // After the lift the stylus no longer moves it.
    karvo_test::Move({60, 250});
    EXPECT_EQ(config::splitter_y, 60);
    EXPECT_EQ(ScreenRect(Pane1()->Window()), (RECT{0, 26, 240, 86}));
}

TEST_F(LayoutTest, DragStopsAtTheClientEdges) {
    ASSERT_TRUE(Start());
    karvo_test::Down({50, kBarScreenTop});
    // Far above the window (negative client y) and far below it.
    // Each pane keeps its minimum height of 60.
    karvo_test::Move({50, 2});
    EXPECT_EQ(config::splitter_y, 60);
    EXPECT_EQ(ScreenRect(Bar()), (RECT{0, 86, 240, 92}));
    karvo_test::Move({50, 319});
    EXPECT_EQ(config::splitter_y, 202);
    EXPECT_EQ(ScreenRect(Bar()), (RECT{0, 228, 240, 234}));
    EXPECT_EQ(ScreenRect(Pane2()->Window()), (RECT{0, 234, 240, 294}));
    karvo_test::Up({50, 319});
}

TEST_F(LayoutTest, VerticalBarDragsAlongX) {
    config::pane_force_layout = 1;
    ASSERT_TRUE(Start());
    // Side by side: centred at (240 - 6) / 2 = 117.
    ASSERT_EQ(config::splitter_x, 117);
    karvo_test::Down({119, 100});
    karvo_test::Move({79, 150});
    EXPECT_EQ(config::splitter_x, 77);
    EXPECT_EQ(config::splitter_y, 120) << "the stacked position stays";
    EXPECT_EQ(ScreenRect(Pane1()->Window()), (RECT{0, 26, 77, 294}));
    EXPECT_EQ(ScreenRect(Pane2()->Window()), (RECT{83, 26, 240, 294}));
    // Up to the second pane's minimum width (52).
    karvo_test::Move({500, 150});
    EXPECT_EQ(config::splitter_x, 182);
    karvo_test::Up({500, 150});
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(LayoutTest, LostCaptureOrHiddenBarEndsTheDrag) {
    ASSERT_TRUE(Start());
    // Someone else takes the stylus mid-drag.
    karvo_test::Down({50, kBarScreenTop + 1});
    SetCapture(Pane1()->Window());
    EXPECT_FALSE(Shell().splitter->Dragging());
    ReleaseCapture();
    Pump();
    EXPECT_EQ(PixelAt(120, kBarScreenTop + 2), Rgb(colors::splitter_fill));
    SendMessageW(Bar(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 60));
    EXPECT_EQ(config::splitter_y, 131);
    // A new press starts a new drag.
    karvo_test::Down({50, kBarScreenTop + 1});
    EXPECT_TRUE(Shell().splitter->Dragging());

    // Maximizing a pane hides the bar and lets the stylus go.
    MaximizePane(*Pane2());
    EXPECT_FALSE(Shell().splitter->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(Visible(Bar()));
    karvo_test::Move({50, 60});
    karvo_test::Up({50, 60});
    EXPECT_EQ(config::splitter_y, 131);
    EXPECT_EQ(ScreenRect(Pane2()->Window()), (RECT{0, 26, 240, 294}));
}

// The bounds themselves, with limits other than the client's edges.
TEST_F(LayoutTest, SetBoundsShiftsIntoTheLimitsAndReportsChanges) {
    ASSERT_TRUE(Start());
    Splitter_c& bar = *Shell().splitter;
    bar.SetLimits(30, 200);
    struct Case {
        RECT in, expected;
        bool vertical;
    };
    const Case cases[] = {
        {{0, 100, 240, 106}, {0, 100, 240, 106}, false},
        {{0, 10, 240, 16}, {0, 30, 240, 36}, false},      // above the low limit
        {{0, 198, 240, 204}, {0, 194, 240, 200}, false},  // past the high limit
        {{10, 0, 16, 320}, {30, 0, 36, 320}, true},
        {{196, 0, 202, 320}, {194, 0, 200, 320}, true},
        {{0, 0, 240, 200}, {0, 0, 240, 200}, false},  // too big for both: the high limit comes last
    };
    for (const Case& c : cases) {
        bar.SetBounds(c.in);
        EXPECT_EQ(bar.Bounds(), c.expected) << c.in;
        EXPECT_EQ(bar.Vertical(), c.vertical) << c.in;
        const RECT& e = c.expected;
        EXPECT_EQ(ScreenRect(Bar()), (RECT{e.left, e.top + 26, e.right, e.bottom + 26})) << "the window follows";
    }
    EXPECT_FALSE(bar.SetBounds(RECT{0, 0, 240, 200})) << "the same bounds again";
    EXPECT_TRUE(bar.SetBounds(RECT{0, 50, 240, 56}));
}

}  // namespace
