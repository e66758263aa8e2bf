/*
 * Checks the scroll arithmetic on its own, then a vertical scroll bar under the stylus. Both use a
 * range of 0 to 99 with a page of 25 and a bar 13 wide and 200 long, so the numbers from the model
 * tests also explain where the control tests tap. SetUp places a window procedure in front of the
 * parent's to log each WM_VSCROLL. The bar only reports arrow and track taps and leaves the moving
 * to its parent, while a finished thumb drag reports a final position.
 */
#include "controls_fixture.h"

#include "controls/scroll/scroll_model.h"

namespace {

using controls::ScrollModel;

TEST(ScrollModelTest, PositionStaysWithinRangeLessPage) {
    ScrollModel m;
    m.SetRange(0, 99);
    m.SetPage(25);
    // The last position still shows a full page: 99 - 25 + 1 = 75.
    EXPECT_EQ(m.MaxPos(), 75);
    m.SetPos(90);
    EXPECT_EQ(m.Pos(), 75);
    m.SetPos(-5);
    EXPECT_EQ(m.Pos(), 0);
    m.SetPage(200);  // a page larger than the range: nothing to scroll
    EXPECT_FALSE(m.Scrollable());
    m.SetRange(10, 5);  // max below min counts as min
    EXPECT_EQ(m.Max(), 10);
}

TEST(ScrollModelTest, GeometryHitsEveryPart) {
    ScrollModel m;
    m.SetRange(0, 99);
    m.SetPage(25);
    m.SetPos(0);
    const RECT bar{0, 0, 13, 200};
    const RECT thumb = m.ThumbRect(bar, true);
    EXPECT_EQ(thumb.top, 13);  // right under the up arrow
    // Each arrow is as long as the bar is wide, 13, which leaves 174 of 200 for the track. The
    // page is a quarter of the 100 units, so the thumb takes 43 pixels, from 13 to 56.
    EXPECT_EQ(thumb.bottom - thumb.top, 174 / 4);
    EXPECT_EQ(m.HitTest(bar, true, {5, 5}), ScrollModel::Part::LineUp);
    EXPECT_EQ(m.HitTest(bar, true, {5, 195}), ScrollModel::Part::LineDown);
    EXPECT_EQ(m.HitTest(bar, true, {5, 20}), ScrollModel::Part::Thumb);
    EXPECT_EQ(m.HitTest(bar, true, {5, 150}), ScrollModel::Part::PageDown);
    EXPECT_EQ(m.HitTest(bar, true, {20, 150}), ScrollModel::Part::None);
    // Offsets beyond the track are clamped to the last position.
    EXPECT_EQ(m.PosForThumbOffset(bar, true, 1000), 75);
    EXPECT_EQ(m.PosForThumbOffset(bar, true, 0), 0);
    m.SetPos(75);
    EXPECT_EQ(m.ThumbRect(bar, true).bottom, 187);  // down to the down arrow
    // The same point was on the thumb before; with the thumb at the bottom it is track above it.
    EXPECT_EQ(m.HitTest(bar, true, {5, 20}), ScrollModel::Part::PageUp);
}

class ScrollBarTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // A window procedure cannot capture anything, so the old procedure and the log are reached
        // through statics. They are set again for every test, because each has its own parent and
        // its own vector.
        static WNDPROC s_base;
        static std::vector<std::pair<int, int>>* s_log;
        s_base = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(parent, GWL_WNDPROC));
        s_log = &scrolls;
        SetWindowLongPtrW(parent, GWL_WNDPROC,
                          reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                              // The code is in the low word and the position in the high word,
                              // read as signed. The message then goes on to the original
                              // procedure.
                              if (m == WM_VSCROLL) s_log->emplace_back(LOWORD(w), static_cast<SHORT>(HIWORD(w)));
                              return CallWindowProcW(s_base, h, m, w, l);
                          }));
        bar = Make(WC_SCROLLBAR, u"", SBS_VERT, {200, 0, 213, 200}, 5);
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 25, 0, 0};
        SendMessageW(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
    }
    HWND bar = nullptr;
    std::vector<std::pair<int, int>> scrolls;  // (code, position)
};

TEST_F(ScrollBarTest, ArrowsAndTrackReportLineAndPageCodes) {
    Tap(206, 195);
    Tap(206, 150);
    Tap(206, 5);
    // Each tap gives its code and then SB_ENDSCROLL on release. The position stays 0 throughout
    // because this parent never moves the bar.
    const std::vector<std::pair<int, int>> expected{{SB_LINEDOWN, 0},  {SB_ENDSCROLL, 0}, {SB_PAGEDOWN, 0},
                                                    {SB_ENDSCROLL, 0}, {SB_LINEUP, 0},    {SB_ENDSCROLL, 0}};
    EXPECT_EQ(scrolls, expected);
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 0);  // the parent moves it, not the bar
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition) {
    Down(206, 20);
    Move(206, 80);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    SendMessageW(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si));
    // During the drag only the tracking position changes; nPos keeps its old value until the
    // stylus is lifted.
    EXPECT_GT(si.nTrackPos, 0);
    EXPECT_EQ(si.nPos, 0);
    Move(206, 400);
    Up(206, 400);
    ASSERT_GE(scrolls.size(), 3u);
    EXPECT_EQ(scrolls[0].first, SB_THUMBTRACK);
    // The stylus ended far below the bar, so the final position is the clamped 75, sent just
    // before SB_ENDSCROLL.
    EXPECT_EQ(scrolls[scrolls.size() - 2], std::make_pair(SB_THUMBPOSITION, 75));
    EXPECT_EQ(scrolls.back().first, SB_ENDSCROLL);
}

TEST_F(ScrollBarTest, HeldArrowRepeats) {
    Down(206, 195);
    Wait(400 + 100 * 3 + 50);
    Up(206, 195);
    // One code on the press and four repeats, at 400, 500, 600 and 700 ms, within the 750 ms wait.
    EXPECT_EQ(std::count(scrolls.begin(), scrolls.end(), std::make_pair(static_cast<int>(SB_LINEDOWN), 0)), 5);
}

TEST_F(ScrollBarTest, RangeMessagesReturnTheOldPosition) {
    SendMessageW(bar, SBM_SETPOS, 50, TRUE);
    // The result is the position before the new range cuts it down.
    EXPECT_EQ(SendMessageW(bar, SBM_SETRANGE, 0, 60), 50);
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 36);  // 60 - 25 + 1 is the last position now
    int lo = -1, hi = -1;
    SendMessageW(bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 60);
}

}  // namespace
