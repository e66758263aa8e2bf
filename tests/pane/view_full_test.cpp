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

// A pane too narrow for every detail column and a readable name gives up
// the time, then the date, then the size; the names always show.
TEST_F(ViewFullTest, DetailColumnsGiveWayTimeThenDateThenSizeSoThatNamesStayReadable) {
    pane.AddFile(u"notes.txt", 100);
    Canvas probe(10, 10);
    SelectObject(probe.dc(), resources.Font().Handle());
    FileViewFull_c measure(resources, true);
    measure.SetOwner(&pane);
    measure.SetRect(RECT{0, 17, 240, 113});
    const DetailColumns all = measure.Details(probe.dc());
    const int sw = all.sizeWidth, dw = all.dateWidth, tw = all.timeWidth, min = measure.MinimumNameWidth(probe.dc());
    ASSERT_GT(min, 0);
    // The column runs from 0 to W - 1; each shown column takes its width and 3.
    struct Case {
        const char* label;
        bool withTime;
        int width;
        bool time, date, size;
    } cases[] = {
        {"all with time", true, tw + dw + sw + 11 + min, true, true, true},
        {"time goes first", true, tw + dw + sw + 10 + min, false, true, true},
        {"all without time", false, dw + sw + 8 + min, false, true, true},
        {"then the date", false, dw + sw + 7 + min, false, false, true},
        {"size alone just fits", false, sw + 5 + min, false, false, true},
        {"then the size", false, sw + 4 + min, false, false, false},
        {"a landscape screen's 120-pixel pane", false, 120, false, 120 - 1 - dw - sw - 7 >= min,
         120 - 1 - sw - 4 >= min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FileViewFull_c view(resources, c.withTime);
        view.SetOwner(&pane);
        view.SetRect(RECT{0, 17, c.width, 113});
        Canvas canvas(c.width, 120);
        SelectObject(canvas.dc(), resources.Font().Handle());
        const DetailColumns d = view.Details(canvas.dc());
        EXPECT_EQ(d.time, c.time);
        EXPECT_EQ(d.date, c.date);
        EXPECT_EQ(d.size, c.size);
        EXPECT_GE(d.namesRight, min) << "the names keep their readable minimum";
        view.Draw(canvas.dc());
        EXPECT_GT(canvas.CountOf(kFont, RECT{0, 18, d.namesRight, 34}), 10) << "the name is drawn";
        // Text (in any shade) right of the names, besides background and separators.
        const RECT details{d.namesRight + 2, 18, c.width, 34};
        const int text = (details.right - details.left) * (details.bottom - details.top) -
                         canvas.CountOf(kBack, details) - canvas.CountOf(kFullSeparator, details);
        EXPECT_EQ(text > 0, c.size || c.date) << "details right of the names only when a column shows";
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
