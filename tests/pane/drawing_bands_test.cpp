// The header with the path and the marked summary, the info line, the
// header buttons and their bitmaps.
#include "view_fixture.h"

#include "base/text_format.h"
#include "pane/pane_bands.h"
#include "settings/settings_vars.h"

#include <algorithm>
#include <vector>

namespace {

using namespace test_colour;

// Adds a text ruler to ViewTest's pane and resources, so the tests can work out expected positions
// from the font in use instead of from fixed glyph widths.
class DrawingBandsTest : public ViewTest {
protected:
    // The pane font has to be selected before measuring, because a fresh device context holds
    // another font with other extents. The 4 x 4 canvas just carries the context: a text's extent
    // does not depend on the size of the bitmap behind it.
    int Width(std::u16string_view text) {
        Canvas probe(4, 4);
        SelectObject(probe.dc(), resources.Font().Handle());
        SIZE size{};
        GetTextExtentPoint32W(probe.dc(), text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
};

// Both activity states go through the same checks, since activity may change the colour of the
// band but not its geometry.
TEST_F(DrawingBandsTest, HeaderBandAndShortPath) {
    pane.path = u"\\Temp\\";
    const PaneLayout l = ComputePaneLayout(240, 131, resources);
    for (const bool active : {true, false}) {
        pane.active = active;
        Canvas canvas(240, 131);
        DrawHeader(canvas.dc(), resources, l, pane);
        const COLORREF header = active ? kHeaderActive : kHeaderInactive;
        EXPECT_EQ(canvas.At(0, 0), header);
        EXPECT_EQ(canvas.At(239, 15), header);
        // The separator line along y = HH, the whole width.
        EXPECT_TRUE(RectEq(canvas.InkOf(kSeparator, RECT{0, 0, 240, 131}), RECT{0, 16, 240, 17}));
        // The rectangle above gives just the extent of the line, which a broken line could have
        // too. 240 pixels in an area of 240 x 1 prove it has no gaps.
        EXPECT_EQ(canvas.CountOf(kSeparator, RECT{0, 16, 240, 17}), 240);
        // The path, left-aligned in P = (17, 1, 205, 15).
        const RECT ink = canvas.InkOtherThan(header, RECT{0, 0, 240, 16});
        // The ink is searched over the whole band, button columns included, so these limits also
        // show that DrawHeader itself draws no button pictures. The slack at the left allows for
        // the blank margin of the first glyph.
        EXPECT_GE(ink.left, 17);
        EXPECT_LE(ink.left, 19);
        EXPECT_LE(ink.right, 17 + Width(pane.path) + 1);
        EXPECT_GE(ink.top, 1);
        EXPECT_LE(ink.bottom, 15);
        // The overflow mark belongs to cut texts, so a path that fits must leave no pixel of its
        // colour anywhere.
        EXPECT_EQ(canvas.CountOf(kOverflow, RECT{0, 0, 240, 131}), 0);
    }
}

// A path that is too wide loses its front, so the deepest folder stays readable. The mark, one
// pixel wide, stands at the edge where the text was cut.
TEST_F(DrawingBandsTest, LongPathKeepsItsEndAfterAnOverflowMark) {
    pane.path = u"\\Storage Card\\Documents\\Projects\\Annual reports\\2024\\Drafts\\";
    const PaneLayout l = ComputePaneLayout(240, 131, resources);
    // The test means nothing if the path fits. The text area is 207 - 16 = 191 pixels wide here,
    // so a change of font or path that gets below that must stop the test.
    ASSERT_GT(Width(pane.path), l.headerText.right - l.headerText.left);
    Canvas canvas(240, 131);
    DrawHeader(canvas.dc(), resources, l, pane);
    // T = (16, 0, 207, 16); P = (17, 1, 205, 15): the mark at x = 17.
    EXPECT_TRUE(RectEq(canvas.InkOf(kOverflow, RECT{0, 0, 240, 17}), RECT{17, 1, 18, 15}));
    // The search starts at 18 because the mark in column 17 also differs from the band's colour
    // and would be taken for text.
    const RECT text = canvas.InkOtherThan(kHeaderActive, RECT{18, 0, 240, 16});
    EXPECT_GE(text.left, 18);
    EXPECT_LE(text.right, 205);
    EXPECT_GE(text.right, 202);  // right-aligned: the trailing backslash ends near P.right
}

// With marked files the summary takes the right of the text area and the path gets what is left of
// it. Each text has its own colour, which is how the checks tell them apart.
TEST_F(DrawingBandsTest, MarkedSummaryAndPath) {
    pane.path = u"\\Storage Card\\Documents\\Projects\\Annual reports\\2024\\";
    pane.AddFile(u"a", 600000).flags |= ENTRY_MARKED;
    pane.AddFile(u"b", 4000).flags |= ENTRY_MARKED;
    pane.AddFile(u"c", 1);
    // File c is not marked and stays out of both numbers: 600000 + 4000 = 604000 bytes in 2 files.
    // 604000 / 1024 is 589.8, and the fraction is dropped.
    const std::u16string summary = FormatMarkedSummary(604000, 2);
    ASSERT_EQ(summary, u"589 K in 2 files");
    const int sw = Width(summary);
    const PaneLayout l = ComputePaneLayout(240, 131, resources);
    Canvas canvas(240, 131);
    DrawHeader(canvas.dc(), resources, l, pane);
    const RECT& t = l.headerText;
    // Summary in (T.right - SW - 1, 1, T.right - 1, 15).
    const RECT s = canvas.InkOf(kFontSummary, RECT{0, 0, 240, 16});
    ASSERT_FALSE(Empty(s));
    EXPECT_GE(s.left, t.right - sw - 1);
    EXPECT_LE(s.right, t.right);
    // The path ends left of X - 2 with its overflow mark at P.left.
    const int x = t.right - sw - 1;
    // The path is cut although it has the same start as before, because its room now ends before
    // the summary. The mark keeps its place, at 16 + 1 = 17.
    EXPECT_TRUE(RectEq(canvas.InkOf(kOverflow, RECT{0, 0, 240, 17}), RECT{t.left + 1, 1, t.left + 2, 15}));
    const RECT path = canvas.InkOf(kFont, RECT{0, 0, 240, 16});
    ASSERT_FALSE(Empty(path));
    // With T.right at 207, x is 206 - sw, and two columns stay free between path and summary. On
    // the left the path begins behind the mark, at 18 or later.
    EXPECT_LE(path.right, x - 2);
    EXPECT_GE(path.left, t.left + 2);
}

// The summary goes before the path: when no room remains beside it, the path is dropped
// altogether, even one as short as this.
TEST_F(DrawingBandsTest, SummaryTooWideIsClippedAndHidesThePath) {
    pane.path = u"\\Temp\\";
    for (int i = 0; i < 3; ++i) pane.AddFile(u"f", 700000000).flags |= ENTRY_MARKED;
    // 3 x 700000000 is 2100000000 bytes. Divided by 1073741824 that is 1.96, which one decimal
    // shows as 2.0.
    const std::u16string summary = FormatMarkedSummary(2100000000, 3);
    ASSERT_EQ(summary, u"2.0 G in 3 files");
    // A pane just too narrow: T.right - T.left - SW - 3 is 0.
    const int sw = Width(summary);
    // Works the layout backwards. The fixed parts take 16 + 17 + 16 = 49 pixels, which at a width
    // of 240 leaves the 191 of the other tests. Here sw + 3 is left, so the remainder is exactly
    // 0, the largest value that still counts as too narrow.
    const int w = 16 + sw + 3 + 17 + 16;  // drive, text area, up + gap, maximize
    const PaneLayout l = ComputePaneLayout(w, 131, resources);
    // Guards the sum above: if the layout's fixed widths change, the test stops here instead of
    // checking a pane that is off the boundary.
    ASSERT_EQ(l.headerText.right - l.headerText.left - sw - 3, 0);
    Canvas canvas(w, 131);
    DrawHeader(canvas.dc(), resources, l, pane);
    const RECT& t = l.headerText;
    // This mark stands at the right end of the text area, whereas a cut path has its mark at the
    // left.
    EXPECT_TRUE(RectEq(canvas.InkOf(kOverflow, RECT{0, 0, w, 17}), RECT{t.right - 2, 1, t.right - 1, 15}));
    const RECT s = canvas.InkOf(kFontSummary, RECT{0, 0, w, 16});
    ASSERT_FALSE(Empty(s));
    EXPECT_GE(s.left, t.left + 1);
    EXPECT_LE(s.right, t.right - 3);
    EXPECT_EQ(canvas.CountOf(kFont, RECT{0, 0, w, 16}), 0);  // no path
    // One pixel wider and the summary fits unclipped at the right.
    const PaneLayout wider = ComputePaneLayout(w + 1, 131, resources);
    Canvas again(w + 1, 131);
    DrawHeader(again.dc(), resources, wider, pane);
    EXPECT_EQ(again.CountOf(kOverflow, RECT{0, 0, w + 1, 16}), 0);
}

// The parent entry shows no date, a folder shows its date in place of a size, and a file shows
// both.
TEST_F(DrawingBandsTest, InfoDetailTexts) {
    pane.AddParent();
    pane.AddFolder(u"Docs");
    pane.AddFile(u"a.bin", 12345);
    // The time is taken from the folder but also expected for the file, so the fake pane has to
    // give its entries the same write time.
    const SYSTEMTIME local = LocalTimeOf(pane.entries[1].ftLastWriteTime);
    const std::u16string when = FormatShortDate(local) + u" " + FormatShortTime(local);
    EXPECT_EQ(InfoDetailText(pane.entries[0]), u"<DIR>");
    EXPECT_EQ(InfoDetailText(pane.entries[1]), u"<DIR>  " + when);
    // 12345 / 1024 is 12.06, shown as 12 and padded with a leading space.
    EXPECT_EQ(InfoDetailText(pane.entries[2]), u" 12 K " + when);
    // 24-hour time without seconds.
    const SYSTEMTIME evening{2024, 3, 2, 5, 21, 7, 45, 0};
    // The minute 7 is padded to two digits and the 45 seconds are dropped without rounding.
    EXPECT_EQ(FormatShortTime(evening), u"21:07");
}

TEST_F(DrawingBandsTest, InfoLineWithIconDetailsAndLongName) {
    const PaneLayout l = ComputePaneLayout(240, 131, resources);  // IH 16: band from y = 113
    // No cursor: only the band and its line (along y = H - IH - 3 = 112).
    {
        // The pane has an entry but no cursor on it, so a blank band shows that the text comes
        // from the cursor entry and not from the first one.
        pane.AddFile(u"x");
        Canvas canvas(240, 131);
        DrawInfoLine(canvas.dc(), resources, l, pane);
        EXPECT_TRUE(RectEq(canvas.InkOf(kSeparator, RECT{0, 0, 240, 131}), RECT{0, 112, 240, 113}));
        EXPECT_TRUE(Empty(canvas.InkOtherThan(kBack, RECT{0, 113, 240, 131})));
    }
    // The long name has to become entry 0, the one the cursor is set to below.
    pane.entries.clear();
    pane.AddFile(u"A rather long file name that cannot fit the info line.txt", 2048);
    pane.cursor = 0;
    pane.iconIndex = 0;
    Canvas canvas(240, 131);
    // The icon fills columns 1 to 16 and one column stays free, which puts the name at 18. The
    // name is too long, so that column holds its mark.
    DrawInfoLine(canvas.dc(), resources, l, pane);
    // I = (1, 114, 239, 130); N starts after the icon at 18.
    const int qw = Width(InfoDetailText(pane.entries[0]));
    EXPECT_TRUE(RectEq(canvas.InkOf(kOverflow, RECT{0, 0, 240, 131}), RECT{18, 114, 19, 130}));
    const RECT details = canvas.InkOtherThan(kBack, RECT{239 - qw, 113, 240, 131});
    EXPECT_LE(details.right, 239);
    EXPECT_GE(details.right, 236);
    // The name, clipped right of the mark and left of the details.
    const RECT name = canvas.InkOtherThan(kBack, RECT{19, 113, 239 - qw, 131});
    EXPECT_FALSE(Empty(name));
    EXPECT_GE(name.left, 19);
    // The icon at (I.left, I.top).
    const RECT icon = canvas.InkOtherThan(kBack, RECT{0, 113, 18, 131});
    EXPECT_FALSE(Empty(icon));
    EXPECT_GE(icon.left, 1);
    EXPECT_GE(icon.top, 114);
    EXPECT_LE(icon.right, 17);
    EXPECT_LE(icon.bottom, 130);

    // Without the icon setting the name starts at I.left and nothing is drawn left of it.
    config::pane_fileinfo_icon = false;
    // Ending the string after its first character shortens the name in place and leaves the size
    // and date as they were.
    pane.entries[0].cFileName[1] = 0;  // "A"
    // The layout is computed again because it was made while the icon setting was still on.
    const PaneLayout plain = ComputePaneLayout(240, 131, resources);
    Canvas small(240, 131);
    DrawInfoLine(small.dc(), resources, plain, pane);
    EXPECT_EQ(small.CountOf(kOverflow, RECT{0, 0, 240, 131}), 0);
    // The search stops at column 60 to keep the right-aligned details out of it.
    const RECT a = small.InkOtherThan(kBack, RECT{0, plain.info.top + 1, 60, 131});
    EXPECT_GE(a.left, 1);
    EXPECT_LE(a.left, 3);
}

// A notice takes the place of the cursor entry's name and details.
TEST_F(DrawingBandsTest, InfoLineShowsANoticeInsteadOfTheEntry) {
    struct NoticePane : FakePane {
        std::u16string notice;
        // The view points into the member, so the notice must not be changed or destroyed while a
        // caller still uses the result.
        std::u16string_view InfoNotice() const override { return notice; }
    } noticed;
    noticed.AddFile(u"photo.jpg", 5000);
    // The cursor is on a real entry, so there is a name and details for the notice to replace.
    noticed.cursor = 0;
    noticed.notice = u"Card \"Extra\" was removed";
    config::pane_fileinfo_icon = false;
    const PaneLayout l = ComputePaneLayout(240, 131, resources);
    Canvas canvas(240, 131);
    DrawInfoLine(canvas.dc(), resources, l, noticed);
    // The expected picture is built by hand: DrawInfoLine paints the empty band for a pane without
    // a cursor, then the notice is drawn over it with the pane font. With the icon setting off the
    // text starts at x = 1, so r is the whole inner area.
    Canvas reference(240, 131);
    {
        FakePane none;  // no cursor: the band alone
        DrawInfoLine(reference.dc(), resources, l, none);
        SelectObject(reference.dc(), resources.Font().Handle());
        SetBkMode(reference.dc(), TRANSPARENT);
        SetTextColor(reference.dc(), kFont);
        RECT r{1, l.info.top + 1, 239, 130};
        DrawTextW(reference.dc(), noticed.notice.c_str(), static_cast<int>(noticed.notice.size()), &r,
                  DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    // ASSERT leaves the test at the first wrong pixel, so a failure reports one position and not
    // thousands.
    for (int y = l.info.top; y < 131; ++y)
        for (int x = 0; x < 240; ++x) ASSERT_EQ(canvas.At(x, y), reference.At(x, y)) << x << "," << y;
}

TEST_F(DrawingBandsTest, HeaderBitmapsAndButtons) {
    for (const auto& [sw, sh, size] : {std::tuple{240, 320, 16}, {480, 640, 32}}) {
        SCOPED_TRACE(sw);
        UseScreen(sw, sh);
        // Fetched after the change of screen, since the bitmaps are 16 pixels square on the small
        // screen and 32 on the large one.
        const HeaderBitmaps& b = resources.Bitmaps();
        for (HBITMAP bitmap :
             {b.maximize, b.maximizePressed, b.restore, b.restorePressed, b.drive, b.drivePressed, b.up, b.upPressed}) {
            const SIZE s = BitmapSize(bitmap);
            EXPECT_EQ(s.cx, size);
            EXPECT_EQ(s.cy, size);
        }
        // A button wider and higher than its bitmap: centred, key colour left out.
        const RECT button{10, 4, 10 + size + 5, 4 + size + 3};
        Canvas canvas(size * 3, size * 3);
        DrawHeaderButton(canvas.dc(), resources, button, b.maximize, true);
        // The spare 5 and 3 pixels are halved with the remainder dropped, so the picture starts at
        // (12, 5) on both screens.
        const int x0 = 10 + 5 / 2, y0 = 4 + 3 / 2;
        EXPECT_EQ(canvas.CountOf(RGB(255, 0, 255), RECT{0, 0, size * 3, size * 3}), 0);
        EXPECT_EQ(canvas.At(x0, y0), kHeaderActive);                         // transparent corner
        EXPECT_EQ(canvas.At(x0 + size / 16, y0 + size / 16), RGB(0, 0, 0));  // the frame
        // The margin around the picture belongs to the button and gets the header's colour. The
        // pixel at (right, bottom) lies just outside the rectangle and keeps the canvas's own
        // colour.
        EXPECT_EQ(canvas.At(button.left, button.top), kHeaderActive);
        EXPECT_EQ(canvas.At(button.right - 1, button.bottom - 1), kHeaderActive);
        EXPECT_EQ(canvas.At(button.right, button.bottom), RGB(1, 2, 3));
        // Pressed looks different from normal.
        Canvas pressed(size * 3, size * 3);
        DrawHeaderButton(pressed.dc(), resources, button, b.maximizePressed, false);
        EXPECT_FALSE(pressed.SameAs(canvas));
        EXPECT_EQ(pressed.At(button.left, button.top), kHeaderInactive);
    }
}

// The maximized state changes the picture of the maximize button alone, which then shows restore.
// The drive and up rows set the flag too, to show that it has no effect on them.
TEST_F(DrawingBandsTest, ButtonPictureByState) {
    const HeaderBitmaps& b = resources.Bitmaps();
    const struct {
        HeaderButton button;
        bool pressed, maximized;
        HBITMAP expected;
    } cases[] = {
        {HeaderButton::kMaximize, false, false, b.maximize},
        {HeaderButton::kMaximize, true, false, b.maximizePressed},
        {HeaderButton::kMaximize, false, true, b.restore},
        {HeaderButton::kMaximize, true, true, b.restorePressed},
        {HeaderButton::kDrive, false, true, b.drive},
        {HeaderButton::kDrive, true, false, b.drivePressed},
        {HeaderButton::kUp, false, false, b.up},
        {HeaderButton::kUp, true, true, b.upPressed},
    };
    for (const auto& c : cases) EXPECT_EQ(HeaderButtonBitmap(b, c.button, c.pressed, c.maximized), c.expected);
    // Eight different pictures.
    std::vector<std::vector<COLORREF>> seen;
    for (HBITMAP bitmap :
         {b.maximize, b.maximizePressed, b.restore, b.restorePressed, b.drive, b.drivePressed, b.up, b.upPressed}) {
        Canvas canvas(16, 16);
        // The button is exactly as large as the bitmap and the background is the same for all
        // eight, so any difference comes from the pictures themselves.
        DrawHeaderButton(canvas.dc(), resources, RECT{0, 0, 16, 16}, bitmap, true);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) pixels.push_back(canvas.At(x, y));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), pixels), 0);
        seen.push_back(pixels);
    }
}

TEST_F(DrawingBandsTest, ResourcesFollowTheSettingsWhenMadeAgain) {
    // A new colour scheme: everything made again from the new colours.
    colors::pane_back = RGB(10, 20, 30);
    colors::pane_header_active = RGB(40, 50, 60);
    // The resources hold what they made from the earlier colours, so a changed setting shows after
    // Create has run again.
    ASSERT_TRUE(resources.Create());
    pane.AddFile(u"x");
    const PaneLayout l = ComputePaneLayout(240, 131, resources);
    Canvas canvas(240, 131);
    DrawHeader(canvas.dc(), resources, l, pane);
    DrawInfoLine(canvas.dc(), resources, l, pane);
    // Column 5 lies left of the header text, and without a cursor the info band is blank, so both
    // points show plain background.
    EXPECT_EQ(canvas.At(5, 0), RGB(40, 50, 60));
    EXPECT_EQ(canvas.At(5, 120), RGB(10, 20, 30));
    // New font settings: only the font again.
    config::font_height = 20;
    config::font_bold = true;
    ASSERT_TRUE(resources.CreatePaneFont());
    EXPECT_EQ(resources.TextHeight(), 20);
    EXPECT_EQ(resources.Font().Metrics().tmWeight, FW_BOLD);
    // The text height of 20 plus 2 gives 22. The layout is computed anew, as an earlier one would
    // still hold the old font's height.
    EXPECT_EQ(ComputePaneLayout(240, 131, resources).headerHeight, 22);
    // The bold dialog font and both entry menus exist.
    EXPECT_NE(resources.BoldDialogFont(), nullptr);
    EXPECT_EQ(GetMenuItemCount(resources.EntryMenu(false)), 6);
    EXPECT_EQ(GetMenuItemCount(resources.EntryMenu(true)), 7);
}

// The fixed header parts need 49 pixels in width, more than any of these panes has, so the layout
// has to cope with areas that have no room. The marked file and the cursor make the summary and
// name code run as well. Getting through the calls is the whole test.
TEST_F(DrawingBandsTest, TinyPaneDrawsWithoutHarm) {
    pane.path = u"\\Some\\Path\\";
    pane.AddFile(u"marked.txt", 5).flags |= ENTRY_MARKED;
    pane.cursor = 0;
    for (const auto& [w, h] : {std::pair{1, 1}, {10, 10}, {40, 20}}) {
        const PaneLayout l = ComputePaneLayout(w, h, resources);
        Canvas canvas(w, h);
        DrawHeader(canvas.dc(), resources, l, pane);
        DrawInfoLine(canvas.dc(), resources, l, pane);
        DrawHeaderButton(canvas.dc(), resources, l.upButton, resources.Bitmaps().up, true);
    }
}

}  // namespace
