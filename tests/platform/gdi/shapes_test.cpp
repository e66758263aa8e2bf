// Pixel rules of rectangles, lines, pens and brushes.
#include "memory_dc.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
const std::map<COLORREF, char> kLegend = {{kWhite, '.'}, {kRed, 'R'}, {kBlue, 'B'}, {kGreen, 'G'}};

// Selects a pen and brush for one test and frees them after.
struct Tools {
    // Takes over both handles. Declare it after the MemoryDc, so that it is destroyed first, while
    // the context still exists.
    Tools(HDC dc, HPEN pen, HBRUSH brush) : dc(dc), pen(pen), brush(brush) {
        old_pen = SelectObject(dc, pen);
        old_brush = SelectObject(dc, brush);
    }
    ~Tools() {
        // The old objects go back first, because DeleteObject refuses a pen or brush that is still
        // selected.
        SelectObject(dc, old_pen);
        SelectObject(dc, old_brush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
    HDC dc;
    HPEN pen;
    HBRUSH brush;
    HGDIOBJ old_pen;
    HGDIOBJ old_brush;
};

TEST(Shapes, FillRectExcludesRightAndBottomEdges) {
    MemoryDc m(6, 5);
    const HBRUSH red = CreateSolidBrush(kRed);
    const RECT r{1, 1, 4, 3};
    EXPECT_NE(FillRect(m.dc(), &r, red), 0);
    // The rectangle 1,1,4,3 covers columns 1 to 3 and rows 1 to 2.
    EXPECT_EQ(Joined(m.Picture(kLegend)), Joined({"......", ".RRR..", ".RRR..", "......", "......"}));
    // An empty or inverted rectangle paints nothing.
    m.Clear(kWhite);
    // Left 4 exceeds right 1 and the edges are not swapped, so nothing is painted and Ink returns
    // its all-zero box.
    const RECT inverted{4, 3, 1, 1};
    FillRect(m.dc(), &inverted, red);
    EXPECT_EQ(m.Ink(kWhite), (RECT{0, 0, 0, 0}));
    DeleteObject(red);
}

TEST(Shapes, SystemColourIndexPlusOneIsABrush) {
    MemoryDc m(2, 2);
    const RECT r{0, 0, 2, 2};
    // FillRect accepts a system colour index plus one in place of a brush handle; the one added
    // keeps index 0 from looking like a null handle.
    FillRect(m.dc(), &r, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_HIGHLIGHT + 1)));
    EXPECT_EQ(m.At(1, 1), GetSysColor(COLOR_HIGHLIGHT));
    // The system owns this brush, so the test doesn't delete it.
    FillRect(m.dc(), &r, GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(m.At(0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
}

TEST(Shapes, RectangleOutlinesWithPenAndFillsInsideWithBrush) {
    MemoryDc m(7, 6);
    Tools t(m.dc(), CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
    // Right and bottom are exclusive: the outline runs along columns 1 and 5 and rows 1 and 4, and
    // the brush gets columns 2 to 4 of rows 2 to 3.
    Rectangle(m.dc(), 1, 1, 6, 5);
    EXPECT_EQ(Joined(m.Picture(kLegend)), Joined({".......", ".RRRRR.", ".RBBBR.", ".RBBBR.", ".RRRRR.", "......."}));
}

TEST(Shapes, RectangleWithNullPenFillsOnePixelLessEachWay) {
    MemoryDc m(6, 5);
    Tools t(m.dc(), CreatePen(PS_NULL, 1, kRed), CreateSolidBrush(kBlue));
    // With a visible pen this shape would cover columns 1 to 4 and rows 1 to 3. With the null pen
    // the fill stops at column 3 and row 2.
    Rectangle(m.dc(), 1, 1, 5, 4);
    EXPECT_EQ(Joined(m.Picture(kLegend)), Joined({"......", ".BBB..", ".BBB..", "......", "......"}));
}

TEST(Shapes, RectangleWithNullBrushLeavesInside) {
    MemoryDc m(5, 5);
    // No pen is selected here, so the outline comes from the context's default black pen. A stock
    // brush needs no deleting.
    const HGDIOBJ old = SelectObject(m.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(m.dc(), 0, 0, 5, 5);
    SelectObject(m.dc(), old);
    EXPECT_EQ(Joined(m.Picture({{kWhite, '.'}, {RGB(0, 0, 0), '#'}})),
              Joined({"#####", "#...#", "#...#", "#...#", "#####"}));
}

TEST(Shapes, LineToExcludesEndPointAndMovesCurrentPosition) {
    MemoryDc m(6, 5);
    Tools t(m.dc(), CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
    // Starts at a value a new context would not report, so the (0, 0) below must have been written
    // by the call.
    POINT previous{-1, -1};
    MoveToEx(m.dc(), 1, 1, &previous);
    EXPECT_EQ(previous, (POINT{0, 0}));
    LineTo(m.dc(), 5, 1);
    LineTo(m.dc(), 5, 4);  // starts at the previous end, which it now draws
    // Draws columns 5 to 3 of row 4. (2, 4) stays white but becomes the current position, which
    // the next MoveToEx reports.
    LineTo(m.dc(), 2, 4);
    MoveToEx(m.dc(), 0, 0, &previous);
    EXPECT_EQ(previous, (POINT{2, 4}));
    EXPECT_EQ(Joined(m.Picture(kLegend)), Joined({"......", ".RRRRR", ".....R", ".....R", "...RRR"}));
}

TEST(Shapes, LinesRunInEveryDirectionWithoutTheirEnd) {
    struct Case {
        POINT from, to;
        std::vector<std::string> picture;
    };
    // A line has as many pixels as its longer axis has steps. From (0, 0) to (4, 2) that is four:
    // at x = 1 the exact y is 0.5 and stays in row 0, at x = 2 it is 1, and at x = 3 it is 1.5 and
    // stays in row 1. A line that ends where it starts draws nothing.
    const Case cases[] = {
        {{4, 2}, {0, 2}, {".....", ".....", ".RRRR", ".....", "....."}},
        {{2, 4}, {2, 0}, {".....", "..R..", "..R..", "..R..", "..R.."}},
        {{0, 0}, {4, 4}, {"R....", ".R...", "..R..", "...R.", "....."}},
        {{4, 0}, {0, 4}, {"....R", "...R.", "..R..", ".R...", "....."}},
        {{0, 0}, {4, 2}, {"RR...", "..RR.", ".....", ".....", "....."}},
        {{2, 2}, {2, 2}, {".....", ".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        // A new bitmap for each case keeps earlier lines out of the picture.
        MemoryDc m(5, 5);
        Tools t(m.dc(), CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
        MoveToEx(m.dc(), c.from.x, c.from.y, nullptr);
        LineTo(m.dc(), c.to.x, c.to.y);
        EXPECT_EQ(Joined(m.Picture(kLegend)), Joined(c.picture))
            << "from " << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST(Shapes, DashedPenDrawsThreeOnThreeOffAcrossSegments) {
    MemoryDc m(14, 3);
    Tools t(m.dc(), CreatePen(PS_DASH, 1, kRed), CreateSolidBrush(kBlue));
    // Transparent mode leaves the gaps of the dashes unpainted.
    SetBkMode(m.dc(), TRANSPARENT);
    MoveToEx(m.dc(), 0, 0, nullptr);
    // Covers x 0 to 3, ending one pixel into a gap. The next segment finishes that gap at x 4 and
    // 5 and turns red at 6; a restarted pattern would be red at 4.
    LineTo(m.dc(), 4, 0);
    LineTo(m.dc(), 14, 0);  // the pattern runs on from the first segment
    // Moving restarts the pattern. Carried on after 14 pixels, it would be two pixels into a dash,
    // and this row would begin with a single red pixel.
    MoveToEx(m.dc(), 0, 2, nullptr);
    LineTo(m.dc(), 14, 2);
    const auto rows = m.Picture(kLegend);
    EXPECT_EQ(rows[0], "RRR...RRR...RR");
    EXPECT_EQ(rows[2], "RRR...RRR...RR");
}

TEST(Shapes, DashedPenGapsTakeBackgroundColourWhenOpaque) {
    MemoryDc m(8, 1);
    Tools t(m.dc(), CreatePen(PS_DASH, 1, kRed), CreateSolidBrush(kBlue));
    SetBkMode(m.dc(), OPAQUE);
    SetBkColor(m.dc(), kGreen);
    MoveToEx(m.dc(), 0, 0, nullptr);
    LineTo(m.dc(), 8, 0);
    // The three gap pixels, 3 to 5, take the green background colour.
    EXPECT_EQ(m.Picture(kLegend)[0], "RRRGGGRR");
}

TEST(Shapes, NullPenDrawsNothingButMoves) {
    MemoryDc m(4, 4);
    Tools t(m.dc(), CreatePen(PS_NULL, 1, kRed), CreateSolidBrush(kBlue));
    MoveToEx(m.dc(), 0, 0, nullptr);
    LineTo(m.dc(), 3, 3);
    EXPECT_EQ(m.Ink(kWhite), (RECT{0, 0, 0, 0}));
    POINT at{};
    MoveToEx(m.dc(), 0, 0, &at);
    // The position moves to the line's end even though no pixel was drawn.
    EXPECT_EQ(at, (POINT{3, 3}));
}

TEST(Shapes, PolylineLeavesCurrentPosition) {
    MemoryDc m(5, 4);
    Tools t(m.dc(), CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
    MoveToEx(m.dc(), 4, 3, nullptr);
    const POINT points[] = {{0, 0}, {4, 0}, {4, 3}};
    EXPECT_TRUE(Polyline(m.dc(), points, 3));
    POINT at{};
    MoveToEx(m.dc(), 0, 0, &at);
    EXPECT_EQ(at, (POINT{4, 3}));
    // The last point is left out, as with LineTo: column 4 is red in rows 0 to 2 and white at (4,
    // 3).
    EXPECT_EQ(Joined(m.Picture(kLegend)), Joined({"RRRRR", "....R", "....R", "....."}));
}

TEST(Shapes, FrameRectAndFocusRect) {
    MemoryDc m(5, 4);
    const HBRUSH red = CreateSolidBrush(kRed);
    const RECT r{0, 0, 5, 4};
    // The frame is one pixel wide, lies inside the rectangle and leaves the interior alone.
    FrameRect(m.dc(), &r, red);
    EXPECT_EQ(Joined(m.Picture(kLegend)), Joined({"RRRRR", "R...R", "R...R", "RRRRR"}));
    DeleteObject(red);

    MemoryDc f(5, 4);
    DrawFocusRect(f.dc(), &r);
    const std::map<COLORREF, char> legend = {{kWhite, '.'}, {RGB(0, 0, 0), '#'}};
    // Only border pixels whose x + y is even are inverted: 0, 2 and 4 in row 0, none in row 1,
    // both ends of row 2, and 1 and 3 in row 3.
    EXPECT_EQ(Joined(f.Picture(legend)), Joined({"#.#.#", ".....", "#...#", ".#.#."}));
    DrawFocusRect(f.dc(), &r);  // a second time restores what was there
    EXPECT_EQ(f.Ink(kWhite), (RECT{0, 0, 0, 0}));
}

TEST(Shapes, SetPixelAndGetPixel) {
    MemoryDc m(3, 3);
    EXPECT_EQ(SetPixel(m.dc(), 1, 2, kRed), kRed);
    EXPECT_EQ(GetPixel(m.dc(), 1, 2), kRed);
    EXPECT_EQ(GetPixel(m.dc(), 3, 0), CLR_INVALID);
    // Nothing could be set outside the bitmap, so no colour is returned.
    EXPECT_EQ(SetPixel(m.dc(), -1, 0, kRed), CLR_INVALID);
    IntersectClipRect(m.dc(), 0, 0, 1, 1);
    // The pixel is still red in the bitmap, but it now lies outside the clip, and the context
    // answers only inside it.
    EXPECT_EQ(GetPixel(m.dc(), 1, 2), CLR_INVALID);
}

TEST(Objects, SelectedObjectIsNotDeletedAndStockObjectsStay) {
    MemoryDc m(2, 2);
    const HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    const HGDIOBJ old = SelectObject(m.dc(), pen);
    EXPECT_EQ(GetObjectType(old), static_cast<DWORD>(OBJ_PEN));
    // The refused deletion must leave the pen intact: the next line gets the same handle back when
    // the pen is deselected.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(m.dc(), old), pen);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));
    // A deleted handle can't be selected; the call returns null.
    EXPECT_EQ(SelectObject(m.dc(), pen), nullptr);

    // Deleting a stock object reports success but has no effect, and GetObjectW below still
    // describes the black pen.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    LOGPEN lp{};
    EXPECT_EQ(GetObjectW(GetStockObject(BLACK_PEN), sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(lp.lopnColor, RGB(0, 0, 0));
}

TEST(Objects, BitmapSelectsIntoOneContextAtATime) {
    MemoryDc a(2, 2);
    const HDC other = CreateCompatibleDC(nullptr);
    // The bitmap is already selected into the first context, so the second must refuse it; for the
    // same reason it can't be deleted.
    EXPECT_EQ(SelectObject(other, a.bitmap()), nullptr);
    EXPECT_FALSE(DeleteObject(a.bitmap()));
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(a.bitmap(), sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    DeleteDC(other);
}

TEST(Objects, SaveAndRestoreState) {
    MemoryDc m(4, 1);
    const HPEN red = CreatePen(PS_SOLID, 1, kRed);
    SetTextColor(m.dc(), kBlue);
    // The returned level is what RestoreDC needs to come back to this pen, colour and clip.
    const int saved = SaveDC(m.dc());
    const HGDIOBJ old = SelectObject(m.dc(), red);
    SetTextColor(m.dc(), kGreen);
    IntersectClipRect(m.dc(), 0, 0, 1, 1);
    EXPECT_TRUE(RestoreDC(m.dc(), saved));
    EXPECT_EQ(GetTextColor(m.dc()), kBlue);
    EXPECT_EQ(GetCurrentObject(m.dc(), OBJ_PEN), old);
    RECT box{};
    EXPECT_EQ(GetClipBox(m.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 4, 1}));
    // Restoring used up the saved level, so it can't be restored twice.
    EXPECT_FALSE(RestoreDC(m.dc(), saved));
    // The restore also deselected this pen, which is why it can be deleted now.
    EXPECT_TRUE(DeleteObject(red));
}

}  // namespace

namespace {

// Whatever coordinates a caller passes, drawing neither overflows (the
// sanitizer build stops on that) nor runs for long, and stays in bounds.
TEST(Shapes, ExtremeCoordinatesAreSafe) {
    MemoryDc m(8, 8);
    const HDC dc = m.dc();
    const HBRUSH red = CreateSolidBrush(kRed);
    // The width is 2147483647 + 2147483647 = 4294967294, more than a 32-bit signed integer holds.
    const RECT huge{-2147483647, -2147483647, 2147483647, 2147483647};
    FillRect(dc, &huge, red);
    EXPECT_EQ(m.At(7, 7), kRed);
    // From here on no pixel is checked; the calls pass by returning.
    FrameRect(dc, &huge, red);
    DrawFocusRect(dc, &huge);
    Rectangle(dc, -2147483647, 0, 2147483647, 4);
    MoveToEx(dc, -2147483647, 3, nullptr);
    LineTo(dc, 2147483647, 1000000000);
    const HPEN dash = CreatePen(PS_DASH, 1, kBlue);
    const HGDIOBJ old = SelectObject(dc, dash);
    // Starts where the last line ended, at (2147483647, 1000000000), so it crosses billions of
    // columns, of which the bitmap has eight.
    LineTo(dc, -2147483647, -2147483647);
    SelectObject(dc, old);
    DeleteObject(dash);
    MemoryDc src(4, 4, kGreen);
    StretchBlt(dc, 0, 0, 2147483647, 2147483647, src.dc(), -2147483647, 0, 2147483647, 5, SRCCOPY);
    // The right edge would be 2147483600 + 1000, past the largest 32-bit signed value.
    BitBlt(dc, 2147483600, 2147483600, 1000, 1000, src.dc(), 0, 0, SRCCOPY);
    // A negative width and height ask for a rectangle that extends left of and above the given
    // point.
    PatBlt(dc, 0, 0, -2147483647, -2147483647, PATCOPY);
    DeleteObject(red);
}

}  // namespace
