// The pane window: its bands, buttons and scroll bar placed from its
// rectangle, painting through the current view, and what each change asks
// to be drawn again.
#include "panel_fixture.h"

#include "settings/settings_vars.h"

namespace {

RECT WindowRectIn(HWND window, HWND parent) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(parent, &a);
    ScreenToClient(parent, &b);
    return RECT{a.x, a.y, b.x, b.y};
}

TEST_F(PanelTest, ButtonsListAndScrollBarFollowTheRectangle) {
    MakeFiles("", 3);
    MakePane();
    panel->Read();
    const HWND w = panel->Window();
    EXPECT_TRUE(RectEq(panel->CurrentView().Rect(), RECT{0, 17, 240, 113}));
    EXPECT_TRUE(RectEq(WindowRectIn(GetDlgItem(w, kMaximizeButtonId), w), RECT{224, 0, 240, 16}));
    EXPECT_TRUE(RectEq(WindowRectIn(panel->DriveButton(), w), RECT{0, 0, 16, 16}));
    EXPECT_TRUE(RectEq(WindowRectIn(panel->UpButton(), w), RECT{207, 0, 223, 16}));
    EXPECT_TRUE(RectEq(panel->HeaderTextRect(), RECT{16, 0, 207, 16}));
    EXPECT_FALSE(IsWindowVisible(panel->GetScrollBar())) << "three entries fit one page";
    // Info line 16 + 2 x 12 + 14 + 6; three 16-pixel buttons + 4.
    EXPECT_EQ(panel->MinimumHeight(), 60);
    EXPECT_EQ(panel->MinimumWidth(), 52);

    // Thirty entries need the scroll bar: right edge of the list, one pixel
    // short of its bottom, page and range from the view.
    MakeFiles("", 30);
    panel->Read();
    const HWND bar = panel->GetScrollBar();
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_TRUE(RectEq(WindowRectIn(bar, w), RECT{228, 17, 240, 112}));
    SCROLLINFO info{sizeof info, SIF_ALL};
    SendMessageW(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 29) << "the root lists no parent entry";
    EXPECT_EQ(info.nPage, 12u);

    // Wider and lower: the buttons move with the right edge.
    panel->SetRect(RECT{0, 0, 300, 60});
    EXPECT_TRUE(RectEq(WindowRectIn(GetDlgItem(w, kMaximizeButtonId), w), RECT{284, 0, 300, 16}));
    EXPECT_TRUE(RectEq(WindowRectIn(panel->UpButton(), w), RECT{267, 0, 283, 16}));
    EXPECT_TRUE(RectEq(panel->CurrentView().Rect(), RECT{0, 17, 300, 42}));
}

TEST_F(PanelTest, HighResolutionDoublesTheButtons) {
    UseScreen(480, 640);
    MakePane(RECT{0, 0, 480, 262});
    const HWND w = panel->Window();
    EXPECT_TRUE(RectEq(WindowRectIn(GetDlgItem(w, kMaximizeButtonId), w), RECT{448, 0, 480, panel->HeaderHeight()}));
    EXPECT_TRUE(RectEq(WindowRectIn(panel->UpButton(), w), RECT{415, 0, 447, panel->HeaderHeight()}));
    EXPECT_GE(panel->HeaderHeight(), 32);
    EXPECT_EQ(panel->MinimumWidth(), 3 * 32 + 4);
}

TEST_F(PanelTest, ListTooLowForOneRowShowsNothingAndScrolls) {
    MakeFiles("", 5);
    MakePane(RECT{0, 0, 240, 40});
    panel->Read();
    EXPECT_EQ(panel->CurrentView().Capacity(), 0);
    EXPECT_TRUE(IsWindowVisible(panel->GetScrollBar()));
    auto canvas = PaintedPane();
    EXPECT_EQ(canvas->CountOf(test_colour::kCursorBar, RECT{0, 0, 240, 40}), 0) << "no cursor drawn";
}

TEST_F(PanelTest, PaintDrawsHeaderListAndInfoLine) {
    MakeFiles("", 20);
    MakePane();
    panel->SetActive(true);
    panel->Read();
    auto canvas = PaintedPane();
    using namespace test_colour;
    // Header band in the active colour right of the path, its line at y 16.
    EXPECT_EQ(canvas->At(150, 8), kHeaderActive);
    EXPECT_EQ(canvas->At(150, 16), kSeparator);
    // Twenty entries need the scroll bar: columns of (240 - 12) / 2 = 114.
    // The cursor bar on entry 0, names in both columns.
    EXPECT_TRUE(RectEq(canvas->InkOf(kCursorBar, RECT{0, 17, 240, 113}), RECT{0, 17, 114, 33}));
    EXPECT_FALSE(Empty(canvas->InkOf(kFont, RECT{115, 17, 228, 113}))) << "the second column";
    EXPECT_EQ(canvas->At(114, 60), kSeparator) << "between the columns";
    // The info line: its separator at y = 131 - 16 - 3 and the cursor
    // entry's details in the text colour.
    EXPECT_EQ(canvas->At(5, 112), kSeparator);
    EXPECT_FALSE(Empty(canvas->InkOf(kFont, RECT{0, 114, 240, 131})));

    // Inactive: the header changes colour.
    panel->SetActive(false);
    canvas = PaintedPane();
    EXPECT_EQ(canvas->At(150, 8), kHeaderInactive);
}

TEST_F(PanelTest, PaintTouchesOnlyTheClippedArea) {
    MakeFiles("", 20);
    MakePane();
    panel->Read();
    const RECT& c = panel->ClientRect();
    Canvas canvas(c.right, c.bottom, RGB(1, 2, 3));
    const RECT only{130, 40, 200, 60};
    const HRGN region = CreateRectRgn(only.left, only.top, only.right, only.bottom);
    SelectClipRgn(canvas.dc(), region);
    panel->Paint(canvas.dc());
    SelectClipRgn(canvas.dc(), nullptr);
    DeleteObject(region);
    EXPECT_TRUE(RectEq(canvas.InkOtherThan(RGB(1, 2, 3), RECT{0, 0, c.right, c.bottom}), only));
}

TEST_F(PanelTest, ChangesRepaintOnlyWhatTheyChange) {
    // Twelve entries fill the two columns exactly: no scroll bar.
    MakeFiles("", 12);
    MakePane();
    panel->Read();
    // The screen is covered with a marker colour first; whatever the paint
    // leaves of it was not asked for.
    const COLORREF marker = RGB(7, 7, 7);
    const auto paintedAfter = [&](auto change) {
        Validate();
        HDC dc = GetDC(panel->Window());
        const HBRUSH brush = CreateSolidBrush(marker);
        FillRect(dc, &panel->ClientRect(), brush);
        DeleteObject(brush);
        change();
        UpdateWindow(panel->Window());
        const RECT& c = panel->ClientRect();
        auto shot = std::make_unique<Canvas>(c.right, c.bottom);
        BitBlt(shot->dc(), 0, 0, c.right, c.bottom, dc, 0, 0, SRCCOPY);
        ReleaseDC(panel->Window(), dc);
        return shot;
    };
    // A cursor step: the old and the new bar and the info line.
    auto shot = paintedAfter([&] { panel->MoveCursor(1); });
    EXPECT_EQ(shot->CountOf(marker, RECT{0, 17, 120, 48}), 0) << "rows 0 and 1";
    EXPECT_EQ(shot->CountOf(marker, RECT{0, 113, 240, 131}), 0) << "the info line";
    EXPECT_EQ(shot->CountOf(marker, RECT{0, 48, 240, 112}), 64 * 240) << "the rest of the list stays";
    EXPECT_EQ(shot->CountOf(marker, RECT{120, 17, 240, 48}), 31 * 120) << "the second column stays";
    // In the second column: rows 2 and 3 there.
    panel->MoveCursor(7);
    panel->MoveCursor(8);
    shot = paintedAfter([&] { panel->MoveCursor(9); });
    EXPECT_EQ(shot->CountOf(marker, RECT{121, 47, 240, 78}), 0);
    EXPECT_EQ(shot->CountOf(marker, RECT{0, 17, 120, 112}), 95 * 120) << "the first column stays";
    // A mark: its entry, one pixel wider and taller, and nothing else.
    RECT e;
    ASSERT_TRUE(panel->CurrentView().EntryRect(4, e));
    shot = paintedAfter([&] { panel->SetMark(4, 1); });
    const int entryPixels = (e.right + 1 - e.left) * (e.bottom + 1 - e.top);
    EXPECT_EQ(shot->CountOf(marker, RECT{e.left, e.top, e.right + 1, e.bottom + 1}), 0);
    // The three header buttons are windows of their own: never marked.
    EXPECT_EQ(shot->CountOf(marker, panel->ClientRect()), 240 * 131 - entryPixels - 3 * 16 * 16);

    // A mark off the page asks for nothing.
    MakeFiles("", 40);
    panel->Read();
    Validate();
    panel->SetMark(35, 1);
    EXPECT_TRUE(Empty(UpdateArea()));
}

}  // namespace

// After each scroll step, in every view and at both densities, the screen
// holds exactly what a fresh paint of the same state draws: the areas a
// step invalidates cover every pixel the views fill.
TEST_F(PanelTest, ScrollStepsLeaveWhatAFreshPaintDraws) {
    MakeFiles("", 60);
    const struct {
        int width, height;
        RECT pane;
    } screens[] = {{240, 320, RECT{0, 0, 240, 131}}, {480, 640, RECT{0, 0, 480, 262}}};
    const struct {
        const char* name;
        int code;
    } steps[] = {{"line down", SB_LINEDOWN}, {"line down", SB_LINEDOWN}, {"page down", SB_PAGEDOWN},
                 {"line up", SB_LINEUP},     {"page up", SB_PAGEUP},     {"line up", SB_LINEUP}};
    const auto screenOfPane = [&] {
        const RECT& c = panel->ClientRect();
        auto shot = std::make_unique<Canvas>(c.right, c.bottom);
        HDC dc = GetDC(panel->Window());
        BitBlt(shot->dc(), 0, 0, c.right, c.bottom, dc, 0, 0, SRCCOPY);
        ReleaseDC(panel->Window(), dc);
        return shot;
    };
    for (const auto& screen : screens) {
        UseScreen(screen.width, screen.height);
        MakePane(screen.pane);
        panel->Read();
        for (int view = 0; view < kViewCount; ++view) {
            panel->RunMenuCommand(247 + view);
            panel->MoveCursor(2);
            UpdateWindow(panel->Window());
            for (const auto& step : steps) {
                panel->OnScroll(step.code, 0);
                UpdateWindow(panel->Window());
                const auto stepped = screenOfPane();
                InvalidateRect(panel->Window(), nullptr, TRUE);
                UpdateWindow(panel->Window());
                const auto fresh = screenOfPane();
                EXPECT_TRUE(stepped->SameAs(*fresh)) << screen.width << "x" << screen.height << " view " << view
                                                     << " after " << step.name << ", top " << panel->Top();
            }
        }
        panel.reset();
    }
}
