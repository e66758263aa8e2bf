// Clip regions, region arithmetic, screen contexts and screen damage.
#include "memory_dc.h"

#include "gdi/surface.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
// A pixel of a colour outside this map shows as '?' in a picture, so a wrong colour fails as
// clearly as a wrong shape.
const std::map<COLORREF, char> kLegend = {{kWhite, '.'}, {kRed, 'R'}};

// Paints through whatever clip the context has, so the pixels left white show the clip's shape.
// The brush is passed straight to FillRect and not selected, so it can be deleted here at once.
void FillAll(HDC dc, int w, int h) {
    const HBRUSH red = CreateSolidBrush(kRed);
    const RECT all{0, 0, w, h};
    FillRect(dc, &all, red);
    DeleteObject(red);
}

TEST(Clip, IntersectAndExcludeNarrowTheClip) {
    MemoryDc m(6, 4);
    EXPECT_EQ(IntersectClipRect(m.dc(), 1, 0, 5, 4), SIMPLEREGION);
    // The clip covers columns 1 to 4 and rows 0 to 3. Cutting out columns 2 to 3 of rows 1 to 2
    // leaves a ring, which one rectangle can't describe, hence COMPLEXREGION.
    EXPECT_EQ(ExcludeClipRect(m.dc(), 2, 1, 4, 3), COMPLEXREGION);
    FillAll(m.dc(), 6, 4);
    EXPECT_EQ(Joined(m.Picture(kLegend)), Joined({".RRRR.", ".R..R.", ".R..R.", ".RRRR."}));
    RECT box{};
    // The box is the ring's outer bounds and says nothing of the hole; only the return value does.
    EXPECT_EQ(GetClipBox(m.dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{1, 0, 5, 4}));
    // This rectangle is exactly the hole, so nothing of the clip remains.
    EXPECT_EQ(IntersectClipRect(m.dc(), 2, 1, 4, 3), NULLREGION);
}

// A fill after IntersectClipRect leaves the bitmap white outside the clip.
// The context itself answers only inside its clip (GetPixel gives
// CLR_INVALID outside it); the bitmap's pixels are what the fill left.
TEST(Clip, FillAfterIntersectClipRectPaintsOnlyTheClip) {
    MemoryDc m(8, 6);
    EXPECT_EQ(IntersectClipRect(m.dc(), 2, 1, 5, 4), SIMPLEREGION);
    FillAll(m.dc(), 8, 6);
    EXPECT_EQ(m.Ink(kWhite), (RECT{2, 1, 5, 4}));
    EXPECT_EQ(m.At(0, 0), kWhite);
    EXPECT_EQ(m.At(2, 1), kRed);
    EXPECT_EQ(GetPixel(m.dc(), 0, 0), CLR_INVALID);
    // (4, 3) is the last pixel inside the clip, since right 5 and bottom 4 are exclusive.
    EXPECT_EQ(GetPixel(m.dc(), 4, 3), kRed);
    RECT box{};
    EXPECT_EQ(GetClipBox(m.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{2, 1, 5, 4}));
}

TEST(Clip, SelectClipRgnCopiesTheRegionAndNullRemovesIt) {
    MemoryDc m(6, 2);
    const HRGN left = CreateRectRgn(0, 0, 2, 2);
    const HRGN right = CreateRectRgn(4, 0, 6, 2);
    // CombineRgn needs an existing region as its destination and replaces what it holds, so an
    // empty one will do.
    const HRGN both = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(both, left, right, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(SelectClipRgn(m.dc(), both), COMPLEXREGION);
    SetRectRgn(both, 0, 0, 6, 2);  // the context keeps its own copy
    FillAll(m.dc(), 6, 2);
    EXPECT_EQ(m.Picture(kLegend)[0], "RR..RR");
    // Without a clip region the context is bounded by its 6 by 2 bitmap alone, a single rectangle.
    EXPECT_EQ(SelectClipRgn(m.dc(), nullptr), SIMPLEREGION);
    RECT box{};
    GetClipBox(m.dc(), &box);
    EXPECT_EQ(box, (RECT{0, 0, 6, 2}));
    DeleteObject(left);
    DeleteObject(right);
    DeleteObject(both);
}

TEST(Clip, CombineRgnModes) {
    struct Case {
        int mode;
        int kind;
        RECT box;
        // Probe points tell apart shapes that share a box and a kind: RGN_OR and RGN_XOR differ
        // here only in whether (3, 3) belongs.
        std::vector<POINT> inside, outside;
    };
    // The squares overlap in columns and rows 2 to 3. RGN_DIFF takes that corner from the first
    // square and leaves an L, so its box is still 0,0,4,4 but its kind is complex.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {2, 2, 4, 4}, {{2, 2}, {3, 3}}, {{1, 1}, {4, 4}}},
        {RGN_OR, COMPLEXREGION, {0, 0, 6, 6}, {{0, 0}, {5, 5}, {3, 3}}, {{5, 0}, {0, 5}}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 6, 6}, {{0, 0}, {5, 5}}, {{2, 2}, {3, 3}}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 4, 4}, {{0, 0}, {3, 1}}, {{2, 2}, {3, 3}, {4, 4}}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 4, 4}, {{3, 3}}, {{4, 4}}},
    };
    for (const Case& c : cases) {
        const HRGN a = CreateRectRgn(0, 0, 4, 4);
        const HRGN b = CreateRectRgn(2, 2, 6, 6);
        const HRGN out = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
        RECT box{};
        GetRgnBox(out, &box);
        EXPECT_EQ(box, c.box) << c.mode;
        for (POINT p : c.inside) EXPECT_TRUE(PtInRegion(out, p.x, p.y)) << c.mode << " " << p.x << "," << p.y;
        for (POINT p : c.outside) EXPECT_FALSE(PtInRegion(out, p.x, p.y)) << c.mode << " " << p.x << "," << p.y;
        DeleteObject(a);
        DeleteObject(b);
        DeleteObject(out);
    }
    // Two halves that meet at x = 2 must equal the whole square: equality is about the area
    // covered, not about how the region was built.
    const HRGN a = CreateRectRgn(0, 0, 4, 4);
    const HRGN b = CreateRectRgn(0, 0, 2, 4);
    const HRGN c = CreateRectRgn(2, 0, 4, 4);
    const HRGN u = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(u, b, c, RGN_OR);
    EXPECT_TRUE(EqualRgn(a, u));
    // RGN_AND needs both sources; only RGN_COPY does without the second.
    EXPECT_EQ(CombineRgn(u, a, nullptr, RGN_AND), ERROR);
    for (HRGN r : {a, b, c, u}) DeleteObject(r);
}

TEST(Screen, ContextDrawsAtItsOriginThroughItsVisibleRectangles) {
    gdi::ResizeScreen(20, 10);
    // Drops the damage left by the resize, so that the check further down sees this test's fill
    // alone.
    gdi::TakeScreenDamage();
    // The visible rectangles are in screen coordinates, not relative to the origin: columns 5 to 8
    // and 12 to 14, rows 2 to 5.
    const HDC dc = gdi::CreateScreenDC(POINT{5, 2}, {RECT{5, 2, 9, 6}, RECT{12, 2, 15, 6}});
    const HBRUSH red = CreateSolidBrush(kRed);
    const RECT r{0, 0, 20, 3};  // logical: screen x 5..25, y 2..5
    FillRect(dc, &r, red);
    const gdi::Surface& s = gdi::ScreenSurface();
    std::string row2, row5;
    for (int x = 0; x < 20; ++x) {
        // Surface pixels are 0xRRGGBB, so red is 0xFF0000, while the COLORREF for red is 0x0000FF.
        row2 += s.At(x, 2) == 0xFF0000 ? 'R' : '.';
        row5 += s.At(x, 5) == 0xFF0000 ? 'R' : '.';
    }
    EXPECT_EQ(row2, ".....RRRR...RRR.....");
    // Row 5 is still visible, but the fill ends above it: origin 2 plus height 3 makes 5 its
    // exclusive bottom.
    EXPECT_EQ(row5, "....................");
    // Damage is one bounding box, so it spans the unpainted gap in columns 9 to 11 too.
    EXPECT_EQ(gdi::TakeScreenDamage(), (RECT{5, 2, 15, 5}));
    // Taking the damage also resets it.
    EXPECT_EQ(gdi::TakeScreenDamage(), (RECT{0, 0, 0, 0}));
    // Reading back goes through the same origin.
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    // Logical x 5 is screen x 10, in the gap between the visible rectangles.
    EXPECT_EQ(GetPixel(dc, 5, 0), CLR_INVALID);

    // A user clip is in the context's coordinates, moved with its origin.
    gdi::SetScreenDCRegion(dc, POINT{0, 0}, {RECT{0, 0, 20, 10}});
    IntersectClipRect(dc, 1, 7, 3, 9);
    RECT box{};
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{1, 7, 3, 9}));
    const RECT all{0, 0, 20, 10};
    FillRect(dc, &all, red);
    // The fill asked for the whole screen, but only the part inside the clip counts as damage.
    EXPECT_EQ(gdi::TakeScreenDamage(), (RECT{1, 7, 3, 9}));
    DeleteObject(red);
    DeleteDC(dc);
}

TEST(Screen, TextOnAScreenContextFollowsItsOrigin) {
    gdi::ResizeScreen(60, 40);
    const HDC screen = gdi::CreateScreenDC(POINT{5, 7}, {RECT{0, 0, 60, 40}});
    // Black like the freshly resized screen, so that smoothed glyph edges blend with the same
    // colour in both.
    MemoryDc memory(60, 40, RGB(0, 0, 0));
    for (HDC dc : {screen, memory.dc()}) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kRed);
        RECT r{0, 0, 50, 30};
        DrawTextW(dc, u"Hi there", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    const gdi::Surface& s = gdi::ScreenSurface();
    int ink = 0;
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 55; ++x) {
            const COLORREF on_screen = RGB(s.At(x, y) >> 16, (s.At(x, y) >> 8) & 0xFF, s.At(x, y) & 0xFF);
            // Screen pixel (x, y) must match memory pixel (x - 5, y - 7); left of or above the
            // origin nothing may be drawn.
            const COLORREF expected = (x >= 5 && y >= 7) ? memory.At(x - 5, y - 7) : RGB(0, 0, 0);
            ASSERT_EQ(on_screen, expected) << x << "," << y;
            if (expected != RGB(0, 0, 0)) ++ink;
        }
    // Two blank surfaces would also compare equal, so some ink is required.
    EXPECT_GT(ink, 20);
    DeleteDC(screen);
}

TEST(Screen, ResizeClearsAndDamagesTheWholeScreen) {
    gdi::ResizeScreen(8, 6);
    EXPECT_EQ(gdi::ScreenSurface().width, 8);
    EXPECT_EQ(gdi::ScreenSurface().pixels.size(), 48u);
    EXPECT_EQ(gdi::TakeScreenDamage(), (RECT{0, 0, 8, 6}));
    // A context made for a larger screen stays within the new one.
    const HDC dc = gdi::CreateScreenDC(POINT{0, 0}, {RECT{0, 0, 100, 100}});
    const HBRUSH red = CreateSolidBrush(kRed);
    const RECT big{-5, -5, 100, 100};
    FillRect(dc, &big, red);
    // Both the visible rectangle and the fill reach past the 8 by 6 screen, yet the damage stays
    // within it.
    EXPECT_EQ(gdi::TakeScreenDamage(), (RECT{0, 0, 8, 6}));
    EXPECT_EQ(gdi::ScreenSurface().At(7, 5), 0xFF0000u);
    DeleteObject(red);
    DeleteDC(dc);
    // A deleted context's handle is refused the second time.
    EXPECT_FALSE(DeleteDC(dc));
}

}  // namespace
