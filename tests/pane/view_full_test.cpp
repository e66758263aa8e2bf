// The detailed views: column widths from the widest digit, separators,
// detail texts per entry kind, and names only where there is room.
#include "view_fixture.h"

#include "base/text_format.h"
#include "pane/file_view_full.h"
#include "settings/settings_vars.h"

#include <algorithm>

namespace {

using namespace test_colour;

class ViewFullTest : public ViewTest {
protected:
    // The width of a text where every digit is as wide as the widest digit,
    // measured here from the font's own A/B/C widths.
    int DigitRule(HDC dc, std::u16string_view text) {
        ABC digits[10];
        GetCharABCWidthsW(dc, u'0', u'9', digits);
        int widest = 0;
        for (const ABC& d : digits) widest = std::max(widest, d.abcA + static_cast<int>(d.abcB) + d.abcC);
        int w = 0;
        for (const char16_t c : text) {
            if (c >= u'0' && c <= u'9') {
                w += widest;
            } else {
                ABC abc;
                GetCharABCWidthsW(dc, c, c, &abc);
                w += abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
            }
        }
        return w;
    }
};

TEST_F(ViewFullTest, DetailColumnsAndSeparators) {
    for (const bool withTime : {false, true}) {
        for (const auto& [sw, sh] : {std::pair{240, 320}, {480, 640}}) {
            SCOPED_TRACE(testing::Message() << withTime << " " << sw);
            UseScreen(sw, sh);
            pane.entries.clear();
            pane.AddFiles(3);
            FileViewFull_c view(resources, withTime);
            view.SetOwner(&pane);
            const int h = sh / 2;
            view.SetRect(RECT{0, 20, sw, h});
            Canvas canvas(sw, h + 5);
            SelectObject(canvas.dc(), resources.Font().Handle());
            const SYSTEMTIME sample{9999, 12, 5, 31, 23, 59, 59, 0};
            const int tw = DigitRule(canvas.dc(), FormatShortTime(sample));
            const int dw = DigitRule(canvas.dc(), FormatShortDate(sample));
            const int sizeW = std::max({DigitRule(canvas.dc(), u"9999 M"), DigitRule(canvas.dc(), u"9999 K"),
                                        DigitRule(canvas.dc(), u"999999")});
            const DetailColumns d = view.Details(canvas.dc());
            EXPECT_EQ(d.timeWidth, tw);
            EXPECT_EQ(d.dateWidth, dw);
            EXPECT_EQ(d.sizeWidth, sizeW);
            const int r = sw - 1;
            const int dr = withTime ? r - tw - 3 : r;
            const int dl = dr - dw;
            view.Draw(canvas.dc());
            // Separator columns run from the list's top to two pixels above its bottom.
            std::vector<int> lines = {dl - sizeW - 5, dl - 2};
            if (withTime) lines.push_back(r - tw - 2);
            for (const int x : lines) {
                EXPECT_EQ(canvas.At(x, 20), kFullSeparator) << x;
                EXPECT_EQ(canvas.At(x, h - 2), kFullSeparator) << x;
                EXPECT_NE(canvas.At(x, h - 1), kFullSeparator) << x;
            }
            EXPECT_EQ(canvas.CountOf(kFullSeparator, RECT{0, 0, sw, h + 5}), static_cast<int>(lines.size()) * (h - 21));
            // Details right-aligned in their columns: the size ends at DL - 3.
            const int rh = view.RowHeight();
            const RECT row{0, 21, sw, 21 + rh};
            const RECT sizeInk = canvas.InkOtherThan(kBack, RECT{dl - 3 - sizeW, row.top, dl - 3, row.bottom});
            EXPECT_FALSE(Empty(sizeInk));
            EXPECT_GE(sizeInk.right, dl - 3 - 2);
            const RECT dateInk = canvas.InkOtherThan(kBack, RECT{dl, row.top, dr, row.bottom});
            EXPECT_FALSE(Empty(dateInk));
            EXPECT_GE(dateInk.right, dr - 2);
            if (withTime) {
                const RECT timeInk = canvas.InkOtherThan(kBack, RECT{r - tw, row.top, r, row.bottom});
                EXPECT_FALSE(Empty(timeInk));
                EXPECT_GE(timeInk.right, r - 2);
            }
        }
    }
}

TEST_F(ViewFullTest, ParentShowsDirOnlyAndFoldersShowDir) {
    pane.AddParent();
    pane.AddFolder(u"Docs");
    pane.AddFile(u"big.bin", 5242880);
    FileViewFull_c view(resources, true);
    view.SetOwner(&pane);
    view.SetRect(RECT{0, 17, 240, 300});
    Canvas canvas(240, 305);
    view.Draw(canvas.dc());
    SelectObject(canvas.dc(), resources.Font().Handle());
    const DetailColumns d = view.Details(canvas.dc());
    const int rh = view.RowHeight();
    const auto row = [&](int i, int left, int right) {
        return RECT{left, 18 + i * (rh + 1), right, 18 + i * (rh + 1) + rh};
    };
    // ".." has a size text but no date or time; a folder has all three.
    EXPECT_FALSE(Empty(canvas.InkOtherThan(kBack, row(0, d.sizeLeft, d.sizeRight))));
    EXPECT_TRUE(Empty(canvas.InkOtherThan(kBack, row(0, d.dateLeft, d.dateRight))));
    EXPECT_TRUE(Empty(canvas.InkOtherThan(kBack, row(0, d.right - d.timeWidth, d.right))));
    EXPECT_FALSE(Empty(canvas.InkOtherThan(kBack, row(1, d.dateLeft, d.dateRight))));
    EXPECT_FALSE(Empty(canvas.InkOtherThan(kBack, row(1, d.right - d.timeWidth, d.right))));
    // Both show "<DIR>": the same pixels in the size column; the file's size differs.
    for (int x = d.sizeLeft; x < d.sizeRight; ++x)
        for (int y = 0; y < rh; ++y) ASSERT_EQ(canvas.At(x, 18 + y), canvas.At(x, 18 + rh + 1 + y)) << x << "," << y;
    bool differs = false;
    for (int x = d.sizeLeft; x < d.sizeRight; ++x)
        for (int y = 0; y < rh; ++y) differs |= canvas.At(x, 18 + y) != canvas.At(x, 18 + 2 * (rh + 1) + y);
    EXPECT_TRUE(differs);
}

TEST_F(ViewFullTest, NamesOnlyWhenTheDetailsLeaveRoom) {
    pane.AddFile(u"notes.txt", 100);
    Canvas probe(10, 10);
    SelectObject(probe.dc(), resources.Font().Handle());
    FileViewFull_c view(resources, false);
    view.SetOwner(&pane);
    view.SetRect(RECT{0, 17, 240, 113});
    const DetailColumns d = view.Details(probe.dc());
    const int u = d.sizeWidth + d.dateWidth + 6;
    // Column 0 runs from 0 to W - 1; names need U < W - 1.
    {
        view.SetRect(RECT{0, 17, u + 1, 113});
        Canvas canvas(u + 1, 120);
        view.Draw(canvas.dc());
        EXPECT_EQ(canvas.CountOf(kOverflow, RECT{0, 0, u + 1, 120}), 0);
        EXPECT_EQ(pane.iconLookups, 0);
    }
    {
        // Room for a names column of no width: the name is too wide for it
        // and shows only its overflow mark, at the column's right edge 0.
        view.SetRect(RECT{0, 17, u + 2, 113});
        Canvas canvas(u + 2, 120);
        view.Draw(canvas.dc());
        EXPECT_TRUE(RectEq(canvas.InkOf(kOverflow, RECT{0, 0, u + 2, 120}), RECT{0, 18, 1, 34}));
        EXPECT_EQ(pane.iconLookups, 0);  // no room for the icon either
    }
    {
        view.SetRect(RECT{0, 17, 240, 113});
        Canvas canvas(240, 120);
        view.Draw(canvas.dc());
        EXPECT_EQ(canvas.CountOf(kOverflow, RECT{0, 0, 240, 120}), 0);
        EXPECT_EQ(pane.iconLookups, 1);
        // The name starts after the icon's space.
        const RECT name = canvas.InkOtherThan(kBack, RECT{0, 18, 240 - 1 - u - 1, 34});
        EXPECT_GE(name.left, 18);
    }
}

}  // namespace

// Sizes of ten thousand gigabytes and more are wider than the column's
// usual width: the column grows for them and the text stays inside it, off
// the names.
TEST_F(ViewFullTest, HugeSizesStayInsideTheirColumn) {
    const uint64_t gigabyte = uint64_t{1} << 30;
    for (const uint64_t size : {10000 * gigabyte, 123456789 * gigabyte, ~uint64_t{0}}) {
        for (const auto& [sw, sh] : {std::pair{240, 320}, {480, 640}}) {
            SCOPED_TRACE(testing::Message() << size << " at " << sw);
            UseScreen(sw, sh);
            pane.entries.clear();
            pane.AddFile(u"x", size);
            FileViewFull_c view(resources, false);
            view.SetOwner(&pane);
            view.SetRect(RECT{0, 17, sw, 113});
            Canvas canvas(sw, 120, kBack);
            view.Draw(canvas.dc());
            SelectObject(canvas.dc(), resources.Font().Handle());
            const DetailColumns d = view.Details(canvas.dc());
            const int rh = view.RowHeight();
            const int separator = d.dateLeft - d.sizeWidth - 5;
            const RECT sizeText = canvas.InkOtherThan(kBack, RECT{separator + 1, 18, d.dateLeft - 2, 18 + rh});
            EXPECT_FALSE(Empty(sizeText));
            EXPECT_GE(sizeText.left, d.sizeLeft);
            // Nothing between the short name and the size column's separator.
            const int nameEnd = 2 * rh;
            if (separator > nameEnd) {
                EXPECT_TRUE(Empty(canvas.InkOtherThan(kBack, RECT{nameEnd, 18, separator, 18 + rh})));
            }
        }
    }
}
