// Invalidation, erasing and clipping of children and siblings, checked on
// the screen's pixels.
#include "gui_fixture.h"

namespace {

// Puts coloured windows on a small screen, lets the queued messages run and then samples single
// pixels, so the tests judge what was drawn and not which calls were made. A test gives its
// windows painters, drains, changes or invalidates something, drains again and looks at points on
// both sides of an edge. Giving a window a new painter does not touch the screen: the old colour
// stays until a paint message reaches the new handler. That is how a test tells repainted areas
// from untouched ones.
class PaintTest : public GuiTest {
protected:
    // Makes a window paint itself in one colour.
    void Solid(HWND w, COLORREF c) {
        handlers[w] = [c](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_PAINT) {
                PaintSolid(h, c);
                return 0;
            }
            // A nonzero answer says the background is already erased, so the class brush stays out
            // and the colour comes from WM_PAINT alone.
            if (m == WM_ERASEBKGND) return 1;
            return std::nullopt;
        };
    }
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST_F(PaintTest, ChildrenAndSiblingsClipEachOther) {
    HWND top = Top({0, 0, 240, 320});
    HWND a = Child(top, {10, 10, 110, 110});  // created first: in front
    HWND b = Child(top, {60, 60, 160, 160});  // behind a
    Solid(top, kRed);
    Solid(a, kGreen);
    Solid(b, kBlue);
    Drain();
    EXPECT_EQ(Pixel(5, 5), Rgb(kRed));
    EXPECT_EQ(Pixel(20, 20), Rgb(kGreen));
    EXPECT_EQ(Pixel(100, 100), Rgb(kGreen)) << "a is in front of b";
    // a ends at 110 and b runs from 60 to 160, so (120, 120) is b alone, while (100, 100) above
    // lies in both.
    EXPECT_EQ(Pixel(120, 120), Rgb(kBlue));
    EXPECT_EQ(Pixel(159, 159), Rgb(kBlue));
    EXPECT_EQ(Pixel(160, 160), Rgb(kRed)) << "right and bottom edges are outside";

    // Repainting the parent or the sibling behind never draws over the front child.
    Solid(top, kBlue);
    Solid(b, kRed);
    InvalidateRect(top, nullptr, TRUE);
    // Only top and b are invalidated. b's area includes (100, 100), so that point stays green only
    // if b's painting is clipped by a.
    InvalidateRect(b, nullptr, TRUE);
    Drain();
    EXPECT_EQ(Pixel(5, 5), Rgb(kBlue));
    EXPECT_EQ(Pixel(20, 20), Rgb(kGreen));
    EXPECT_EQ(Pixel(100, 100), Rgb(kGreen));
    EXPECT_EQ(Pixel(120, 120), Rgb(kRed));
}

TEST_F(PaintTest, PaintIsClippedToTheInvalidAreaAndReportsIt) {
    HWND top = Top({0, 0, 240, 320});
    Solid(top, kRed);
    Drain();
    Solid(top, kGreen);
    RECT seen{};
    handlers[top] = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // rcPaint is one rectangle, so two separate invalid areas are reported as the box around
        // both.
        seen = ps.rcPaint;
        // The fill covers the whole client area on purpose: only the clipping of the paint DC can
        // then keep pixels red.
        RECT all{0, 0, 240, 320};
        HBRUSH g = CreateSolidBrush(kGreen);
        FillRect(dc, &all, g);
        DeleteObject(g);
        // BeginPaint validates the window. A handler that skipped the pair would be sent WM_PAINT
        // again and again.
        EndPaint(h, &ps);
        return 0;
    };
    RECT r1{10, 10, 20, 20};
    RECT r2{30, 40, 50, 60};
    InvalidateRect(top, &r1, FALSE);
    InvalidateRect(top, &r2, FALSE);
    EXPECT_EQ(Drain(), 1) << "one WM_PAINT for both rectangles";
    // Smallest left and top, largest right and bottom: min(10, 30), min(10, 40), max(20, 50),
    // max(20, 60).
    EXPECT_EQ(seen, (RECT{10, 10, 50, 60}));
    EXPECT_EQ(Pixel(15, 15), Rgb(kGreen));
    EXPECT_EQ(Pixel(45, 55), Rgb(kGreen));
    // (25, 25) is inside the reported box but in neither rectangle, so clipping must follow the
    // exact region and not rcPaint.
    EXPECT_EQ(Pixel(25, 25), Rgb(kRed)) << "between the rectangles nothing was invalid";

    InvalidateRect(top, &r1, FALSE);
    // A null rectangle validates the whole window, which withdraws the paint before it is ever
    // delivered.
    ValidateRect(top, nullptr);
    EXPECT_EQ(Drain(), 0);
}

TEST_F(PaintTest, EraseUsesTheClassBrushOnlyWhenAsked) {
    HBRUSH bg = CreateSolidBrush(kBlue);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = bg;
    wc.lpszClassName = u"Brushed";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND w = CreateWindowExW(0, u"Brushed", u"", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    Drain();
    EXPECT_EQ(Pixel(50, 50), Rgb(kBlue));

    HDC dc = GetDC(w);
    RECT all{0, 0, 100, 100};
    HBRUSH red = CreateSolidBrush(kRed);
    // Drawn outside WM_PAINT as a marker: it survives until something erases the window, and the
    // default procedure draws nothing itself.
    FillRect(dc, &all, red);
    ReleaseDC(w, dc);
    InvalidateRect(w, nullptr, FALSE);
    Drain();
    EXPECT_EQ(Pixel(50, 50), Rgb(kRed)) << "no erase requested";
    InvalidateRect(w, nullptr, TRUE);
    Drain();
    EXPECT_EQ(Pixel(50, 50), Rgb(kBlue));
    DestroyWindow(w);
    DeleteObject(red);
    DeleteObject(bg);
}

TEST_F(PaintTest, HidingMovingAndRaisingRepaintWhatIsUncovered) {
    HWND top = Top({0, 0, 240, 320});
    HWND c = Child(top, {10, 10, 60, 60});
    Solid(top, kRed);
    Solid(c, kGreen);
    Drain();
    ASSERT_EQ(Pixel(20, 20), Rgb(kGreen));

    // No test line invalidates anything here. The move from 10..60 to 100..150 must itself mark
    // the uncovered part of the parent.
    MoveWindow(c, 100, 100, 50, 50, TRUE);
    Drain();
    EXPECT_EQ(Pixel(20, 20), Rgb(kRed)) << "old place repainted by the parent";
    EXPECT_EQ(Pixel(120, 120), Rgb(kGreen));

    ShowWindow(c, SW_HIDE);
    Drain();
    EXPECT_EQ(Pixel(120, 120), Rgb(kRed));
    ShowWindow(c, SW_SHOW);
    Drain();
    EXPECT_EQ(Pixel(120, 120), Rgb(kGreen));

    // A second top-level window in front, then the first raised above it.
    HWND other = Top({0, 0, 240, 320});
    Solid(other, kBlue);
    // The painter is set after the window was created, so the whole window is invalidated to be
    // sure it is used.
    InvalidateRect(other, nullptr, TRUE);
    Drain();
    EXPECT_EQ(Pixel(120, 120), Rgb(kBlue));
    SetForegroundWindow(top);
    Drain();
    // The child comes forward with its parent, so its green shows again at (120, 120).
    EXPECT_EQ(Pixel(120, 120), Rgb(kGreen));
    EXPECT_EQ(Pixel(5, 5), Rgb(kRed));
    DestroyWindow(top);
    Drain();
    EXPECT_EQ(Pixel(5, 5), Rgb(kBlue)) << "destroying uncovers the window behind";
}

TEST_F(PaintTest, UpdateWindowPaintsTheWindowAndItsChildrenAtOnce) {
    HWND top = Top({0, 0, 240, 320});
    HWND c = Child(top, {10, 10, 60, 60});
    Solid(top, kRed);
    Solid(c, kGreen);
    // Paints without the message loop, so the pixels are checked before any Drain.
    UpdateWindow(top);
    EXPECT_EQ(Pixel(5, 5), Rgb(kRed));
    EXPECT_EQ(Pixel(20, 20), Rgb(kGreen));
    EXPECT_EQ(Drain(), 0) << "nothing left to paint";
}

TEST_F(PaintTest, BorderedWindowsHaveAFrameAndASmallerClientArea) {
    HWND top = Top({0, 0, 240, 320});
    HWND c = Child(top, {10, 10, 30, 30}, 0, WS_VISIBLE | WS_BORDER);
    Solid(top, kRed);
    Solid(c, kGreen);
    Drain();
    RECT client;
    GetClientRect(c, &client);
    // The window is 20 by 20 and the border takes one pixel on each side: 20 - 2 = 18. The client
    // origin moves from 10 to 11 for the same reason.
    EXPECT_EQ(client, (RECT{0, 0, 18, 18}));
    POINT p{0, 0};
    ClientToScreen(c, &p);
    EXPECT_EQ(p, (POINT{11, 11}));
    EXPECT_EQ(Pixel(10, 10), 0u);
    // The last column of the window is 10 + 20 - 1 = 29, which is frame; 30 already belongs to the
    // parent.
    EXPECT_EQ(Pixel(29, 20), 0u);
    EXPECT_EQ(Pixel(11, 11), Rgb(kGreen));
    EXPECT_EQ(Pixel(30, 30), Rgb(kRed));
}

}  // namespace
