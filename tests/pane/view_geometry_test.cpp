// Row, column and entry geometry of the five views and their hit test, at
// both screen resolutions.
#include "view_fixture.h"

#include "pane/file_view.h"
#include "pane/file_view_full.h"
#include "pane/pane_bands.h"
#include "settings/settings_vars.h"

#include <memory>

namespace {

// Checks list geometry through the views' public methods. A test fills the fixture's fake pane,
// takes one view from MakeView, gives it a list rectangle and then compares rows, columns, entry
// rectangles and hits with fixed pixel values. The pane is a fixture member that the views reach
// by pointer, so it outlives the views local to a test, and a test may change its entries or top
// index without making a new view.
class ViewGeometryTest : public ViewTest {
protected:
    // Builds the whole set and moves one view out of the temporary; the others go away at the end
    // of that statement. The index is not checked, so it must be 0 to 4. The view comes back with
    // its owner but without a rectangle, so callers set one before asking for rows or entries.
    std::unique_ptr<FileView_c> MakeView(int index) {
        std::unique_ptr<FileView_c> view = std::move(MakeFileViews(resources)[static_cast<size_t>(index)]);
        view->SetOwner(&pane);
        return view;
    }
};

TEST_F(ViewGeometryTest, FiveViewsEachReadTheirOwnSettings) {
    auto views = MakeFileViews(resources);
    const int columns[] = {1, 2, 3, 1, 1};
    // Indexed by view like the columns above. The last two entries point to the same flag, since
    // both detailed views share one icon setting.
    bool* icons[] = {&config::pane_1c_file_icon, &config::pane_2c_file_icon, &config::pane_3c_file_icon,
                     &config::pane_full_file_icon, &config::pane_full_file_icon};
    for (int i = 0; i < kViewCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(views[i]->Columns(), columns[i]);
        auto* full = dynamic_cast<FileViewFull_c*>(views[i].get());
        EXPECT_EQ(full != nullptr, i >= 3);
        if (full) {
            EXPECT_EQ(full->WithTime(), i == 4);
        }
        // The icon setting is read at every use; the row grows to the icon.
        for (bool* b : icons) *b = false;
        EXPECT_EQ(views[i]->RowHeight(), 14);
        *icons[i] = true;
        // Turning on one flag must change only the views that read it: 14 rows become 16 for view
        // i alone, or for views 3 and 4 together when i is 3 or 4.
        for (int k = 0; k < kViewCount; ++k)
            EXPECT_EQ(views[k]->RowHeight(), (k == i || (i >= 3 && k >= 3)) ? 16 : 14) << k;
    }
    EXPECT_EQ(std::u16string(ViewMenuText(4)), u"Detailed with time");
    EXPECT_EQ(std::u16string(ViewMenuText(0)), u"One-column");
}

TEST_F(ViewGeometryTest, FontAndBandsFollowTheResolution) {
    struct Case {
        int screenW, screenH, paneW, paneH;
        int th, hh, ih;
        RECT list, info, maximize, drive, up, text;
    };
    // The bands stack from the top: at 240x320 the header takes 16 pixels, the list starts one
    // below it at 17, and the info band takes the bottom 16 + 2 = 18, so the list ends at 131 - 18
    // = 113. The up button ends at 223, one pixel short of the maximize button at 224.
    const Case cases[] = {
        {240,
         320,
         240,
         131,
         14,
         16,
         16,
         {0, 17, 240, 113},
         {0, 113, 240, 131},
         {224, 0, 240, 16},
         {0, 0, 16, 16},
         {207, 0, 223, 16},
         {16, 0, 207, 16}},
        {480,
         640,
         480,
         262,
         28,
         32,
         32,
         {0, 33, 480, 228},
         {0, 228, 480, 262},
         {448, 0, 480, 32},
         {0, 0, 32, 32},
         {415, 0, 447, 32},
         {32, 0, 415, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenW);
        UseScreen(c.screenW, c.screenH);
        EXPECT_EQ(resources.TextHeight(), c.th);
        const PaneLayout l = ComputePaneLayout(c.paneW, c.paneH, resources);
        EXPECT_EQ(l.headerHeight, c.hh);
        EXPECT_EQ(l.infoHeight, c.ih);
        EXPECT_TRUE(RectEq(l.list, c.list));
        EXPECT_TRUE(RectEq(l.info, c.info));
        EXPECT_TRUE(RectEq(l.maximizeButton, c.maximize));
        EXPECT_TRUE(RectEq(l.driveButton, c.drive));
        EXPECT_TRUE(RectEq(l.upButton, c.up));
        EXPECT_TRUE(RectEq(l.headerText, c.text));
    }
    // Without the info icon the info line is one text line high.
    config::pane_fileinfo_icon = false;
    // Relies on the loop's last pass, which left the 480x640 resources in place: 28 is their text
    // height, where the icon gave 32. The resources are not made again, so the layout has to read
    // the setting when it is called.
    EXPECT_EQ(ComputePaneLayout(480, 262, resources).infoHeight, 28);
}

TEST_F(ViewGeometryTest, RowsColumnsAndEntries) {
    struct Case {
        const char* what;
        int screenW, screenH, view, entries, top;
        RECT list;
        int rh, nr, capacity, cw;
        RECT column1;  // ColumnRect(1), or ColumnRect(0) for one column
        int32_t probe;
        RECT probeRect;
    };
    // Worked through for "2c scrolled": 30 entries exceed the capacity of 12, so the columns share
    // 240 - 12 = 228 pixels, 114 each. Entry 10 with top 3 is slot 7, which is column 1, row 1.
    // Its left edge is 114 + 2 = 116 and its top is 18 + 15 = 33; the bottom is 33 + 14 - 1 = 46.
    const Case cases[] = {
        // 240x320: a stacked pane of 131 pixels; ".." in the dump's example.
        {"2c few", 240, 320, 1, 5, 0, {0, 17, 240, 113}, 14, 6, 12, 120, {121, 17, 239, 113}, 0, {1, 18, 118, 31}},
        {"2c second column",
         240,
         320,
         1,
         10,
         0,
         {0, 17, 240, 113},
         14,
         6,
         12,
         120,
         {121, 17, 239, 113},
         7,
         {122, 33, 238, 46}},
        // More entries than a page: the scroll bar takes 12 pixels.
        {"2c scrolled",
         240,
         320,
         1,
         30,
         3,
         {0, 17, 240, 113},
         14,
         6,
         12,
         114,
         {115, 17, 227, 113},
         10,
         {116, 33, 226, 46}},
        {"1c", 240, 320, 0, 3, 0, {0, 17, 240, 113}, 14, 6, 6, 240, {0, 17, 239, 113}, 2, {1, 48, 238, 61}},
        {"3c scrolled",
         240,
         320,
         2,
         40,
         0,
         {0, 17, 240, 113},
         14,
         6,
         18,
         76,
         {77, 17, 151, 113},
         17,
         {154, 93, 226, 106}},
        // The detailed views show icons: the row is the icon's 16 pixels.
        {"full", 240, 320, 3, 4, 0, {0, 17, 240, 300}, 16, 16, 16, 240, {0, 17, 239, 300}, 3, {1, 69, 238, 84}},
        {"full with time",
         240,
         320,
         4,
         40,
         0,
         {0, 17, 240, 300},
         16,
         16,
         16,
         228,
         {0, 17, 227, 300},
         15,
         {1, 273, 226, 288}},
        // 480x640 doubles everything.
        {"2c high", 480, 640, 1, 5, 0, {0, 33, 480, 228}, 28, 6, 12, 240, {241, 33, 479, 228}, 0, {1, 34, 238, 61}},
        {"2c high scrolled",
         480,
         640,
         1,
         30,
         0,
         {0, 33, 480, 228},
         28,
         6,
         12,
         228,
         {229, 33, 455, 228},
         11,
         {230, 179, 454, 206}},
        {"full high", 480, 640, 3, 4, 0, {0, 33, 480, 228}, 32, 5, 5, 480, {0, 33, 479, 228}, 1, {1, 67, 478, 98}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseScreen(c.screenW, c.screenH);
        pane.entries.clear();
        pane.AddFiles(c.entries);
        pane.top = c.top;
        auto view = MakeView(c.view);
        view->SetRect(c.list);
        EXPECT_EQ(view->RowHeight(), c.rh);
        EXPECT_EQ(view->RowsPerColumn(), c.nr);
        EXPECT_EQ(view->Capacity(), c.capacity);
        EXPECT_EQ(view->ColumnWidth(), c.cw);
        // Column 1 is preferred because its left edge differs from column 0's: column 0 starts at
        // the list's own edge, a later one a pixel past its multiple of the column width, as in
        // 120 + 1 = 121.
        EXPECT_TRUE(RectEq(view->ColumnRect(view->Columns() > 1 ? 1 : 0), c.column1));
        RECT r{};
        ASSERT_TRUE(view->EntryRect(c.probe, r));
        EXPECT_TRUE(RectEq(r, c.probeRect));
        // Off the page on both sides, and outside the list.
        EXPECT_FALSE(view->EntryRect(c.top - 1, r));
        // The first slot past the page. In the short lists this index is also past the last entry;
        // in the scrolled ones the entry exists and only the page limit rejects it.
        EXPECT_FALSE(view->EntryRect(c.top + c.capacity, r));
        EXPECT_FALSE(view->EntryRect(c.entries, r));
        EXPECT_FALSE(view->EntryRect(-1, r));
    }
}

TEST_F(ViewGeometryTest, TopIndexRunsDownTheColumns) {
    // Ten rows per column: (167 - 15 - 2) / 15 = 10.
    pane.AddFiles(40);
    pane.top = 5;
    auto view = MakeView(1);
    view->SetRect(RECT{0, 15, 240, 167});
    ASSERT_EQ(view->RowsPerColumn(), 10);
    RECT first{}, second{};
    ASSERT_TRUE(view->EntryRect(5, first));
    ASSERT_TRUE(view->EntryRect(15, second));
    // Entry 15 is ten places after the top entry 5, a full column, so it starts the second column
    // level with entry 5.
    EXPECT_EQ(first.top, second.top);
    EXPECT_EQ(first.left, 1);
    EXPECT_EQ(second.left, view->ColumnRect(1).left + 1);
    EXPECT_EQ(view->HitTest(second.left + 2, second.top + 2).index, 15);
}

TEST_F(ViewGeometryTest, HitTest) {
    pane.AddFiles(5);
    auto view = MakeView(1);
    view->SetRect(RECT{0, 17, 240, 113});  // 6 rows of 15 pixels, columns of 120
    struct Case {
        int x, y;
        ViewHitKind kind;
        int32_t index;
    };
    const Case cases[] = {
        {10, 18, ViewHitKind::kOnEntry, 0},   {10, 17, ViewHitKind::kOnEntry, 0},    {10, 16, ViewHitKind::kNone, -1},
        {10, 33, ViewHitKind::kOnEntry, 1},   {10, 32, ViewHitKind::kOnEntry, 0},    {10, 78, ViewHitKind::kOnEntry, 4},
        {10, 93, ViewHitKind::kBelowLast, 4}, {10, 113, ViewHitKind::kBelowLast, 4}, {10, 114, ViewHitKind::kNone, -1},
        {119, 20, ViewHitKind::kOnEntry, 0},  {120, 20, ViewHitKind::kBelowLast, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const ViewHit hit = view->HitTest(c.x, c.y);
        EXPECT_EQ(hit.kind, c.kind);
        // For a miss only the kind is checked; the -1 in the table is not compared.
        if (c.kind != ViewHitKind::kNone) {
            EXPECT_EQ(hit.index, c.index);
        }
    }
    // Scrolled: the second column starts at top + rows.
    pane.entries.clear();
    pane.AddFiles(30);
    pane.top = 4;
    // x 130 / 114 gives column 1 and (40 - 18) / 15 gives row 1. The view was neither remade nor
    // given its rectangle again, so it must take the new count and top from the pane.
    const ViewHit hit = view->HitTest(130, 40);  // second column (114 wide now), row 1
    EXPECT_EQ(hit.kind, ViewHitKind::kOnEntry);
    EXPECT_EQ(hit.index, 4 + 6 + 1);
}

TEST_F(ViewGeometryTest, ListTooLowForOneRowShowsNothing) {
    pane.AddFiles(3);
    pane.cursor = 0;
    for (int index = 0; index < 5; ++index) {
        // Made before the rectangle because the height that just fails to fit depends on each
        // view's own row height: (RH + 2 - 2) / (RH + 1) is 0.
        auto view = MakeView(index);
        // RH + 2 pixels high: no row fits.
        view->SetRect(RECT{0, 17, 240, 17 + view->RowHeight() + 2});
        EXPECT_EQ(view->RowsPerColumn(), 0);
        EXPECT_EQ(view->Capacity(), 0);
        RECT r{};
        EXPECT_FALSE(view->EntryRect(0, r));
        EXPECT_EQ(view->HitTest(5, 18).kind, ViewHitKind::kNone);
        EXPECT_EQ(view->CursorAreaOf(0).count, 0);
        // Even a rectangle turned inside out.
        view->SetRect(RECT{0, 50, 240, 20});
        // The height is 20 - 50 = -30, so the plain division would give a negative row count; it
        // has to stop at 0.
        EXPECT_EQ(view->RowsPerColumn(), 0);
        Canvas canvas(240, 120);
        // Replaces the inverted rectangle before drawing. The pane has three entries and its
        // cursor on the first, so a row drawn by mistake would leave name or cursor bar pixels on
        // the canvas.
        view->SetRect(RECT{0, 17, 240, 17 + view->RowHeight() + 2});
        view->Draw(canvas.dc());
        // No name ink: only the background and the scroll bar gap remain.
        EXPECT_EQ(canvas.CountOf(test_colour::kFont, RECT{0, 0, 240, 120}), 0);
        EXPECT_EQ(canvas.CountOf(test_colour::kCursorBar, RECT{0, 0, 240, 120}), 0);
    }
}

}  // namespace
