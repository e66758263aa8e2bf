// What the short views draw: backgrounds, separators, the cursor, names in
// their colours, overflow marks and separate extensions.
#include "view_fixture.h"

#include "base/text_fitting.h"
#include "pane/file_view.h"
#include "pane/file_view_full.h"
#include "pane/file_view_short.h"
#include "settings/colour_group.h"
#include "settings/settings_vars.h"

namespace {

using namespace test_colour;
constexpr COLORREF kUntouched = RGB(1, 2, 3);  // the canvas before drawing

class ViewDrawingTest : public ViewTest {
protected:
    // Two columns of 6 rows in a 240 x 131 pane.
    void DrawTwoColumns(Canvas& canvas) {
        view.SetOwner(&pane);
        view.SetRect(RECT{0, 17, 240, 113});
        view.Draw(canvas.dc());
    }
    FileView2C_c view{resources};
};

TEST_F(ViewDrawingTest, ThreeColumnsFillSeparateAndCloseTheStrip) {
    pane.AddFile(u"a");
    FileView3C_c three(resources);
    three.SetOwner(&pane);
    three.SetRect(RECT{0, 17, 100, 113});  // CW = 33, one pixel left over
    Canvas canvas(100, 120);
    three.Draw(canvas.dc());
    struct Probe {
        int x, y;
        COLORREF colour;
    };
    const Probe probes[] = {
        {0, 17, kBack},        {32, 111, kBack},      {32, 112, kUntouched},  // fill stops above the last row
        {33, 17, kSeparator},  {33, 112, kSeparator}, {33, 113, kUntouched},  // separators run to the bottom
        {66, 17, kSeparator},  {66, 112, kSeparator}, {34, 50, kBack},
        {98, 50, kBack},       {99, 17, kBack},       {99, 111, kBack},  // the strip
        {99, 112, kUntouched}, {0, 16, kUntouched},
    };
    for (const Probe& p : probes) EXPECT_EQ(canvas.At(p.x, p.y), p.colour) << p.x << "," << p.y;
    // No separator after the last column.
    EXPECT_EQ(canvas.CountOf(kSeparator, RECT{67, 17, 100, 113}), 0);
}

TEST_F(ViewDrawingTest, CursorBarAndItsArea) {
    pane.AddFiles(5);
    pane.cursor = 1;  // EntryRect (1, 33, 118, 46)
    Canvas canvas(240, 131);
    DrawTwoColumns(canvas);
    EXPECT_EQ(canvas.At(0, 32), kCursorBar);
    EXPECT_EQ(canvas.At(119, 47), kCursorBar);
    EXPECT_EQ(canvas.At(119, 32), kCursorBar);
    EXPECT_EQ(canvas.At(0, 31), kBack);
    EXPECT_EQ(canvas.At(0, 48), kBack);
    EXPECT_EQ(canvas.At(120, 40), kSeparator);
    const CursorArea area = view.CursorAreaOf(1);
    ASSERT_EQ(area.count, 1);
    EXPECT_TRUE(RectEq(area.rects[0], RECT{0, 32, 120, 48}));
    EXPECT_TRUE(RectEq(canvas.InkOf(kCursorBar, RECT{0, 0, 240, 131}), area.rects[0]));
    // The cursor's name takes the selected colour; the others the plain one.
    EXPECT_GT(canvas.CountOf(kFontSelected, RECT{1, 33, 118, 47}), 0);
    EXPECT_EQ(canvas.CountOf(kFont, RECT{1, 33, 118, 47}), 0);
    EXPECT_GT(canvas.CountOf(kFont, RECT{1, 18, 118, 32}), 0);
}

TEST_F(ViewDrawingTest, DashedOutlineLeavesTheCornersOut) {
    config::pane_cursor_bar = false;
    pane.AddFiles(5);
    pane.cursor = 1;
    Canvas canvas(240, 131);
    DrawTwoColumns(canvas);
    // Three on, three off from the start of each edge.
    const COLORREF on = kCursorRect;
    for (int x : {1, 2, 3, 7, 8, 9}) EXPECT_EQ(canvas.At(x, 32), on) << x;
    for (int x : {4, 5, 6}) EXPECT_EQ(canvas.At(x, 32), kBack) << x;
    for (int y : {33, 34, 35, 39}) {
        EXPECT_EQ(canvas.At(0, y), on) << y;
        EXPECT_EQ(canvas.At(119, y), on) << y;
    }
    EXPECT_EQ(canvas.At(0, 36), kBack);
    EXPECT_EQ(canvas.At(1, 47), on);
    for (const auto& [x, y] : {std::pair{0, 32}, {119, 32}, {0, 47}, {119, 47}})
        EXPECT_EQ(canvas.At(x, y), kBack) << "corner " << x << "," << y;
    // The invalidated strips hold every outline pixel.
    const CursorArea area = view.CursorAreaOf(1);
    ASSERT_EQ(area.count, 4);
    EXPECT_TRUE(RectEq(area.rects[0], RECT{1, 32, 119, 33}));
    EXPECT_TRUE(RectEq(area.rects[1], RECT{1, 47, 119, 48}));
    EXPECT_TRUE(RectEq(area.rects[2], RECT{0, 33, 1, 47}));
    EXPECT_TRUE(RectEq(area.rects[3], RECT{119, 33, 120, 47}));
    int inside = 0;
    for (const RECT& r : area.rects) inside += canvas.CountOf(on, r);
    EXPECT_EQ(inside, canvas.CountOf(on, RECT{0, 0, 240, 131}));
    EXPECT_GT(inside, 0);
    // Without the bar the cursor's name keeps its plain colour.
    EXPECT_GT(canvas.CountOf(kFont, RECT{1, 33, 118, 47}), 0);
}

TEST_F(ViewDrawingTest, InvalidateCursorMarksOnlyTheCursorArea) {
    pane.AddFiles(5);
    pane.cursor = 2;
    view.SetOwner(&pane);
    view.SetRect(RECT{0, 17, 240, 113});
    HWND window = CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 0, 240, 131, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ValidateRect(window, nullptr);
    view.InvalidateCursor(window, false);
    RECT update{};
    GetUpdateRect(window, &update, FALSE);
    EXPECT_TRUE(RectEq(update, view.CursorAreaOf(2).rects[0]));
    DestroyWindow(window);
}

TEST_F(ViewDrawingTest, NameColours) {
    static const ColourGroup group = [] {
        ColourGroup g;
        g.nameColour = RGB(0, 255, 0);
        g.cursorNameColour = RGB(255, 0, 255);
        return g;
    }();
    pane.AddFile(u"plain");
    pane.AddFile(u"marked").flags |= ENTRY_MARKED;
    pane.AddFile(u"grouped").colourGroup = &group;
    pane.AddFile(u"grouped cursor").colourGroup = &group;
    pane.AddFile(u"marked cursor").flags |= ENTRY_MARKED;
    pane.cursor = 3;
    Canvas canvas(240, 131);
    DrawTwoColumns(canvas);
    const COLORREF expected[] = {kFont, kFontMarked, RGB(0, 255, 0), RGB(255, 0, 255), kFontMarked};
    for (int i = 0; i < 5; ++i) {
        const RECT row{1, 18 + 15 * i, 118, 32 + 15 * i};
        EXPECT_GT(canvas.CountOf(expected[i], row), 0) << i;
    }
    // The marked colour wins over the cursor's.
    pane.cursor = 4;
    Canvas again(240, 131);
    DrawTwoColumns(again);
    EXPECT_GT(again.CountOf(kFontMarked, RECT{1, 78, 118, 92}), 0);
    EXPECT_EQ(again.CountOf(kFontSelected, RECT{1, 78, 118, 92}), 0);
}

TEST_F(ViewDrawingTest, OverflowMarkOnlyWhenTheNameIsWider) {
    const std::u16string name = u"Quarterly figures";
    pane.AddFile(name);
    FileView1C_c one(resources);
    one.SetOwner(&pane);
    Canvas measure(10, 10);
    SelectObject(measure.dc(), resources.Font().Handle());
    SIZE size{};
    GetTextExtentPoint32W(measure.dc(), name.c_str(), static_cast<int>(name.size()), &size);
    // One column of width W: the text rectangle runs from 1 to W - 3.
    for (const int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        const int w = size.cx + 4 - extra;
        one.SetRect(RECT{0, 17, w, 113});
        Canvas canvas(w, 120);
        one.Draw(canvas.dc());
        const int overflow = canvas.CountOf(kOverflow, RECT{0, 0, w, 120});
        if (extra == 0) {
            EXPECT_EQ(overflow, 0);
            continue;
        }
        // The mark: one pixel right of the text rectangle, the row's height.
        EXPECT_TRUE(RectEq(canvas.InkOf(kOverflow, RECT{0, 0, w, 120}), RECT{w - 2, 18, w - 1, 32}));
        // Clipped: nothing of the name beyond its rectangle.
        EXPECT_TRUE(Empty(canvas.InkOtherThan(kBack, RECT{w - 3, 17, w - 2, 112})));
        EXPECT_TRUE(Empty(canvas.InkOtherThan(kBack, RECT{w - 1, 17, w, 112})));
    }
}

// A name too wide for its column is shortened in its middle, in every view:
// two camera names that differ only in their counter draw differently, and
// the one-column row is exactly the shortened text drawn by hand.
TEST_F(ViewDrawingTest, TooWideNamesShowTheirEndInEveryView) {
    auto views = MakeFileViews(resources);
    for (const bool separate : {false, true}) {
        config::pane_1c_separate_ext = config::pane_2c_separate_ext = config::pane_3c_separate_ext =
            config::pane_full_separate_ext = separate;
        for (int v = 0; v < 5; ++v) {
            SCOPED_TRACE(testing::Message() << "view " << v << (separate ? " separate" : ""));
            const int w = v == 0 ? 120 : 240;
            const auto draw = [&](std::u16string_view name, Canvas& canvas) {
                FakePane one;
                one.AddFile(name, 1234);
                views[v]->SetOwner(&one);
                views[v]->SetRect(RECT{0, 17, w, 113});
                views[v]->Draw(canvas.dc());
            };
            Canvas first(w, 120), second(w, 120);
            draw(u"IMG_20220115_123456_001.jpg", first);
            draw(u"IMG_20220115_123456_002.jpg", second);
            int differing = 0;
            for (int y = 18; y < 32; ++y)
                for (int x = 0; x < w; ++x) differing += first.At(x, y) != second.At(x, y);
            EXPECT_GT(differing, 0) << "the counter at the end shows";
        }
    }
    // One column 120 wide: the text rectangle is (1, 18, 117, 32).
    config::pane_1c_separate_ext = false;
    const std::u16string name = u"IMG_20220115_123456_001.jpg";
    Canvas drawn(120, 120);
    {
        FakePane one;
        one.AddFile(name);
        views[0]->SetOwner(&one);
        views[0]->SetRect(RECT{0, 17, 120, 113});
        views[0]->Draw(drawn.dc());
    }
    Canvas reference(120, 120);
    {
        FakePane blank;
        blank.AddFile(u"x").cFileName[0] = 0;
        views[0]->SetOwner(&blank);
        views[0]->Draw(reference.dc());
        SelectObject(reference.dc(), resources.Font().Handle());
        SetBkMode(reference.dc(), TRANSPARENT);
        SetTextColor(reference.dc(), kFont);
        RECT r{1, 18, 117, 32};
        const std::u16string fitted = FitTextInMiddle(reference.dc(), name, 116, true);
        ASSERT_TRUE(fitted.ends_with(u".jpg"));
        DrawTextW(reference.dc(), fitted.c_str(), static_cast<int>(fitted.size()), &r,
                  DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        SelectObject(reference.dc(), resources.OverflowPen());
        MoveToEx(reference.dc(), 118, 18, nullptr);
        LineTo(reference.dc(), 118, 32);
    }
    for (int y = 17; y < 33; ++y)
        for (int x = 0; x < 120; ++x) ASSERT_EQ(drawn.At(x, y), reference.At(x, y)) << x << "," << y;
}

TEST_F(ViewDrawingTest, SeparateExtensionsAlignRightWithoutTheDot) {
    ASSERT_TRUE(config::pane_2c_separate_ext);
    pane.AddFile(u"report.txt");
    pane.AddFolder(u"my.folder");
    pane.AddFile(u"README");
    pane.AddFile(u".profile");
    Canvas canvas(240, 131);
    DrawTwoColumns(canvas);
    const auto rowInk = [&](int row) { return canvas.InkOtherThan(kBack, RECT{1, 18 + 15 * row, 118, 32 + 15 * row}); };
    // The text rectangle ends at 117: "txt" ends there.
    EXPECT_GE(rowInk(0).right, 114);
    EXPECT_LE(rowInk(0).right, 117);
    for (int row : {1, 2, 3}) EXPECT_LT(rowInk(row).right, 80) << row;

    // The same row drawn by hand: base left, extension right, no dot.
    Canvas reference(240, 131);
    {
        FakePane other;
        other.AddFile(u"x");
        FileView2C_c blank(resources);
        blank.SetOwner(&other);
        blank.SetRect(RECT{0, 17, 240, 113});
        config::pane_2c_separate_ext = false;
        other.entries[0].cFileName[0] = 0;  // an empty name draws nothing
        blank.Draw(reference.dc());
        config::pane_2c_separate_ext = true;
        SelectObject(reference.dc(), resources.Font().Handle());
        SetBkMode(reference.dc(), TRANSPARENT);
        SetTextColor(reference.dc(), kFont);
        RECT r{1, 18, 117, 32};
        DrawTextW(reference.dc(), u"report", 6, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOCLIP);
        DrawTextW(reference.dc(), u"txt", 3, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOCLIP);
    }
    for (int y = 18; y < 32; ++y)
        for (int x = 0; x < 120; ++x) ASSERT_EQ(canvas.At(x, y), reference.At(x, y)) << x << "," << y;

    // With the setting off the whole name is drawn left-aligned.
    config::pane_2c_separate_ext = false;
    Canvas whole(240, 131);
    DrawTwoColumns(whole);
    EXPECT_LT(whole.InkOtherThan(kBack, RECT{1, 18, 118, 32}).right, 80);
}

TEST_F(ViewDrawingTest, AwkwardNamesStayInTheirRectangles) {
    std::u16string longName(255, u'W');
    std::u16string marks = u"a";
    for (int i = 0; i < 40; ++i) marks += (i % 2) ? u'\u0301' : u'\u0308';
    const std::u16string names[] = {
        longName,
        marks,
        u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD.txt",  // Hebrew
        u"\u0645\u0644\u0641 \u0627\u0644\u0639\u0631\u0628\u064A\u0629 \u0637\u0648\u064A\u0644 \u062C\u062F\u0627 "
        u"\u062C\u062F\u0627 \u062C\u062F\u0627 \u062C\u062F\u0627",  // Arabic, long
        u".bashrc",
        u"x.\u0301\u0301",
    };
    for (const std::u16string& name : names) {
        SCOPED_TRACE(std::string(name.begin(), name.begin() + std::min<size_t>(name.size(), 8)));
        pane.entries.clear();
        pane.AddFile(name);
        pane.cursor = 0;
        Canvas canvas(240, 131);
        DrawTwoColumns(canvas);
        // Everything of the name, the bar and the overflow mark lies in the
        // first column's row; the second column stays background.
        const RECT ink = canvas.InkOtherThan(kBack, RECT{0, 17, 120, 112});
        EXPECT_GE(ink.left, 0);
        EXPECT_GE(ink.top, 17 + 15 * 0);
        EXPECT_LE(ink.bottom, 33);  // the bar reaches E.bottom + 1
        EXPECT_LE(ink.right, 120);
        EXPECT_TRUE(Empty(canvas.InkOtherThan(kBack, RECT{121, 17, 240, 112})));
        // The name itself stays left of the overflow column.
        EXPECT_TRUE(Empty(canvas.InkOf(kFontSelected, RECT{118, 17, 120, 112})));
    }
}

// Names that no font shows as they are still draw ink in their row: a byte
// of a host name that is not UTF-8, a character a device name cannot hold,
// control characters, and names of blanks only.
TEST_F(ViewDrawingTest, NamesNoFontShowsStillDrawInk) {
    const struct {
        const char* label;
        std::u16string name;
    } cases[] = {
        {"byte 0xFF", u"\xDCFF"},         {"stand-in of '*'", u"\xF02A"}, {"line feed", u"\n"},
        {"tab and escape", u"\t\x1B"},    {"three spaces", u"   "},       {"no-break space", u"\u00A0"},
        {"ideographic space", u"\u3000"},
    };
    for (const auto& c : cases) {
        pane.entries.clear();
        pane.AddFile(c.name);
        pane.cursor = -1;
        Canvas canvas(240, 131);
        DrawTwoColumns(canvas);
        EXPECT_FALSE(Empty(canvas.InkOtherThan(kBack, RECT{0, 17, 120, 33}))) << c.label;
    }
}

TEST_F(ViewDrawingTest, ClippedDrawingMatchesTheFullDrawingInsideTheClip) {
    pane.AddParent();
    pane.AddFolder(u"Folder");
    pane.AddFiles(20);
    pane.entries[5].flags |= ENTRY_MARKED;
    // Descenders and accents reach the edges of their rows, next to the cursor's.
    for (const size_t i : {5u, 8u}) std::u16string(u"\u00C5gjpqy\u00C9").copy(pane.entries[i].cFileName, 7);
    pane.entries[8].cFileName[7] = pane.entries[5].cFileName[7] = 0;
    pane.cursor = 6;
    pane.iconIndex = FakePane::kShellIcons;
    FileView1C_c one(resources);
    FileView3C_c three(resources);
    FileViewFull_c full(resources, false), timed(resources, true);
    for (FileView_c* v : std::initializer_list<FileView_c*>{&one, &view, &three, &full, &timed}) {
        v->SetOwner(&pane);
        v->SetRect(RECT{0, 17, 240, 300});
        Canvas whole(240, 305), clipped(240, 305);
        v->Draw(whole.dc());
        // What a cursor step repaints: the old and the new cursor areas.
        const CursorArea a = v->CursorAreaOf(6), b = v->CursorAreaOf(7);
        ASSERT_EQ(a.count, 1);
        HRGN region = CreateRectRgnIndirect(&a.rects[0]);
        HRGN second = CreateRectRgnIndirect(&b.rects[0]);
        CombineRgn(region, region, second, RGN_OR);
        SelectClipRgn(clipped.dc(), region);
        v->Draw(clipped.dc());
        for (const RECT& r : {a.rects[0], b.rects[0]})
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    ASSERT_EQ(clipped.At(x, y), whole.At(x, y)) << v->Columns() << " " << x << "," << y;
        // And nothing outside it.
        SelectClipRgn(clipped.dc(), nullptr);
        EXPECT_EQ(clipped.At(5, 20), RGB(1, 2, 3));
        DeleteObject(second);
        DeleteObject(region);
    }
}

}  // namespace
