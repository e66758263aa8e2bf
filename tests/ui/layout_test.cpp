// The dialog layout's rectangles, the column-width rule and the dialog
// fonts, on a normal and a high-resolution screen.
#include "dialog_fixture.h"

#include "ui/dialog_frame.h"

namespace {

using LayoutTest = DialogTest;

// The child's rectangle in the parent's client coordinates, as left, top, right, bottom. A vector
// is used because RECT has no comparison of its own.
std::vector<LONG> Rect(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

// The parent owns the new window: destroying the dialog at the end of a round destroys its
// children too.
HWND Child(HWND parent, LPCWSTR cls, int x, int y, int w, int h) {
    return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr, nullptr, nullptr);
}

TEST_F(LayoutTest, ButtonsSitOnTheBottomEdgeAndTheListFillsTheRest) {
    struct Case {
        int width, height;
        int vMargin, hMargin;
    };
    // Both margins double on the high-resolution screen: 4 and 1 pixels become 8 and 2.
    for (const Case c : {Case{240, 320, 4, 1}, Case{480, 640, 8, 2}}) {
        SCOPED_TRACE(c.width);
        Screen(c.width, c.height);
        // Any window will do as the dialog, so this reuses the fixture's main class. Being a popup
        // without a border, its client area is exactly the given size.
        HWND dlg = CreateWindowExW(0, u"DialogTestMain", u"", WS_POPUP | WS_VISIBLE, 0, 0, c.width, c.height / 2,
                                   nullptr, nullptr, nullptr, nullptr);
        HWND list = Child(dlg, WC_LISTVIEW, 3, 20, 50, 30);
        HWND ok = Child(dlg, u"BUTTON", 10, 30, 40, 20);
        HWND cancel = Child(dlg, u"BUTTON", 60, 40, 40, 24);
        DialogLayout_c layout;
        layout.Init(dlg, list);
        EXPECT_EQ(layout.VerticalMargin(), c.vMargin);
        EXPECT_EQ(layout.HorizontalMargin(), c.hMargin);
        layout.Anchor(ok);
        layout.Anchor(cancel);
        layout.Place();
        // At 240 x 320 the dialog is 160 high, so bottom is 156. The buttons keep their left edge
        // and size: ok spans 136 to 156, cancel 132 to 156. The list keeps its top left corner and
        // ends at 132 - 4 = 128.
        const LONG bottom = c.height / 2 - c.vMargin;
        EXPECT_EQ(Rect(dlg, ok), (std::vector<LONG>{10, bottom - 20, 50, bottom}));
        EXPECT_EQ(Rect(dlg, cancel), (std::vector<LONG>{60, bottom - 24, 100, bottom}));
        // The taller button's top bounds the list.
        EXPECT_EQ(Rect(dlg, list), (std::vector<LONG>{3, 20, 3 + c.width - 2 * c.hMargin, bottom - 24 - c.vMargin}));

        // Placing again changes nothing; with nothing anchored the list
        // reaches down to the margin.
        layout.Place();
        EXPECT_EQ(Rect(dlg, ok), (std::vector<LONG>{10, bottom - 20, 50, bottom}));
        DialogLayout_c bare;
        bare.Init(dlg, list);
        bare.Place();
        // The margin counts twice here, once at the dialog's edge and once below the list: 160 - 4
        // - 4 = 152 on the small screen.
        EXPECT_EQ(Rect(dlg, list)[3], bottom - c.vMargin);
        DestroyWindow(dlg);
    }
}

TEST_F(LayoutTest, ColumnWidthsFollowTheScreenWidth) {
    struct Case {
        int width, height;
        double fraction;
        int pixels;
    };
    // The expected widths are the fraction of the screen width less 20 pixels, or less 40 at 480,
    // rounded to the nearest pixel: 220 x 0.48 = 105.6 gives 106, and 440 x 0.52 = 228.8 gives
    // 229. The 320 x 240 row shows that the width decides, not the height: 300 x 0.5 = 150.
    const Case cases[] = {
        {240, 320, 0.8, 176},  {240, 320, 0.2, 44},   {240, 320, 0.48, 106}, {240, 320, 0.52, 114},
        {240, 320, 0.4, 88},   {240, 320, 0.6, 132},  {480, 640, 0.8, 352},  {480, 640, 0.2, 88},
        {480, 640, 0.48, 211}, {480, 640, 0.52, 229}, {320, 240, 0.5, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.fraction);
        Screen(c.width, c.height);
        EXPECT_EQ(ColumnWidth(c.fraction), c.pixels);
    }
}

TEST_F(LayoutTest, ColumnWidthUsesTheRememberedWidthAndRoundsHalvesAway) {
    SetDialogHost({.screenWidth = [] { return 238; }});
    // Cutting off the fraction would give 54.
    EXPECT_EQ(ColumnWidth(0.25), 55);  // 218 x 0.25 = 54.5
    // There is no minimum width: a zero fraction gives a zero column.
    EXPECT_EQ(ColumnWidth(0.0), 0);
}

TEST_F(LayoutTest, DialogFontsAreBoldAndNormalAtTheScreensHeight) {
    for (const auto& [width, height, pixels] : {std::tuple{240, 320, 13}, std::tuple{480, 640, 26}}) {
        SCOPED_TRACE(width);
        Screen(width, height);
        ASSERT_TRUE(CreateDialogFonts());
        LOGFONTW bold{}, normal{}, system{};
        ASSERT_NE(GetObjectW(BoldDialogFont(), sizeof bold, &bold), 0);
        ASSERT_NE(GetObjectW(NormalDialogFont(), sizeof normal, &normal), 0);
        // The system font serves as the reference, so the test names no face itself.
        GetObjectW(GetStockObject(SYSTEM_FONT), sizeof system, &system);
        EXPECT_EQ(bold.lfWeight, FW_BOLD);
        EXPECT_EQ(normal.lfWeight, FW_NORMAL);
        EXPECT_EQ(bold.lfHeight, pixels);
        EXPECT_EQ(normal.lfHeight, pixels);
        EXPECT_EQ(std::u16string(bold.lfFaceName), std::u16string(system.lfFaceName));
        // Bold text is wider than normal text of the same face and height.
        HDC dc = GetDC(nullptr);
        SIZE b{}, n{};
        SelectObject(dc, BoldDialogFont());
        GetTextExtentPoint32W(dc, u"Copy/Move", 9, &b);
        SelectObject(dc, NormalDialogFont());
        GetTextExtentPoint32W(dc, u"Copy/Move", 9, &n);
        // The normal font is still selected into the DC, so the DC is released before the fonts
        // are deleted.
        ReleaseDC(nullptr, dc);
        EXPECT_GT(b.cx, n.cx);
        // Deleted in each round so that the next one creates its fonts for the new screen size.
        DeleteDialogFonts();
    }
}

}  // namespace
