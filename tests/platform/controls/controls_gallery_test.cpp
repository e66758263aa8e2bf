// Every control on one screen, at the handheld's two screen sizes, checked
// against reference images in tests/golden/ (which a person can look at).
#include "controls_fixture.h"

#include "support/reference_image.h"

#include <string>

namespace {

// The parameter pair is the screen's width and height in pixels. The test body replaces the
// fixture's host window with one of that size.
class GalleryTest : public ControlsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(GalleryTest, EveryControlDrawsOnOneScreen) {
    const auto [width, height] = GetParam();
    // The old host goes before the screen changes size, and its replacement is stored in the same
    // member, so the fixture's handle stays valid for the rest of the test.
    DestroyWindow(parent);
    gdi::ResizeScreen(width, height);
    parent = CreateWindowExW(0, u"ControlsHost", u"gallery", WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(parent, nullptr);
    // The layout is written in units of the 240-pixel screen. At width 480 k is 2, so R(4, 4, 116,
    // 18) becomes {8, 8, 232, 36}.
    const int k = width >= 480 ? 2 : 1;
    auto R = [k](int l, int t, int r, int b) { return RECT{l * k, t * k, r * k, b * k}; };

    Make(WC_STATIC, u"Label, left", SS_LEFT, R(4, 4, 116, 18), 1);
    Make(WC_STATIC, u"Centred", SS_CENTER, R(120, 4, 236, 18), 2);
    Make(WC_BUTTON, u"Default", BS_DEFPUSHBUTTON, R(4, 22, 76, 44), 3);
    Make(WC_BUTTON, u"Push", BS_PUSHBUTTON, R(82, 22, 154, 44), 4);
    Make(WC_BUTTON, u"Disabled", BS_PUSHBUTTON | WS_DISABLED, R(160, 22, 236, 44), 5);
    HWND c1 = Make(WC_BUTTON, u"Checked", BS_AUTOCHECKBOX, R(4, 48, 84, 64), 6);
    Make(WC_BUTTON, u"Clear", BS_AUTOCHECKBOX, R(86, 48, 150, 64), 7);
    HWND c3 = Make(WC_BUTTON, u"Mixed", BS_AUTO3STATE, R(152, 48, 236, 64), 8);
    SendMessageW(c1, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(c3, BM_SETCHECK, BST_INDETERMINATE, 0);
    Make(WC_BUTTON, u"Radios", BS_GROUPBOX, R(4, 66, 236, 92), 9);
    // WS_GROUP opens the radio group here; "Two" lacks the style and so joins the same group.
    HWND r1 = Make(WC_BUTTON, u"One", BS_AUTORADIOBUTTON | WS_GROUP, R(10, 76, 80, 90), 10);
    Make(WC_BUTTON, u"Two", BS_AUTORADIOBUTTON, R(84, 76, 150, 90), 11);
    SendMessageW(r1, BM_SETCHECK, BST_CHECKED, 0);
    HWND edit = Make(WC_EDIT, u"Edit field", WS_BORDER | ES_AUTOHSCROLL, R(4, 96, 120, 114), 12);
    Make(WC_EDIT, u"12", WS_BORDER | ES_NUMBER, R(124, 96, 180, 114), 13);
    // UDS_AUTOBUDDY takes the window created just before it as the buddy, so this must directly
    // follow the "12" edit. The alignment style then places it, which is why its own rectangle
    // sits at the origin.
    HWND ud = Make(UPDOWN_CLASS, u"", UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, R(0, 0, 12, 18), 14);
    SendMessageW(ud, UDM_SETRANGE32, 1, 50);
    SendMessageW(ud, UDM_SETPOS32, 0, 12);
    HWND combo = Make(WC_COMBOBOX, u"", CBS_DROPDOWN | WS_BORDER, R(4, 118, 120, 136), 15);
    HWND list = Make(WC_COMBOBOX, u"", CBS_DROPDOWNLIST, R(124, 118, 236, 136), 16);
    for (auto t : {u"Tahoma", u"Courier New", u"Arial"}) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    // This text is not among the list's strings; a CBS_DROPDOWN combo has an edit field that
    // accepts it. The CBS_DROPDOWNLIST one can only show an entry, here index 1, "Courier New".
    SetWindowTextW(combo, u"\\My Documents");
    SendMessageW(list, CB_SETCURSEL, 1, 0);
    HWND lv =
        Make(WC_LISTVIEW, u"", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER, R(4, 140, 220, 220), 17);
    ListView_SetExtendedListViewStyle(lv, LVS_EX_FULLROWSELECT);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = const_cast<LPWSTR>(u"Name");
    // R scales rectangles only, so column widths need their own factor. Together they take 210 of
    // the list's 216 units.
    col.cx = 90 * k;
    ListView_InsertColumn(lv, 0, &col);
    col.pszText = const_cast<LPWSTR>(u"Path");
    col.cx = 120 * k;
    ListView_InsertColumn(lv, 1, &col);
    const char16_t* names[] = {u"Notes", u"Photos", u"Music", u"Work", u"Games", u"Mail", u"Maps"};
    for (int i = 0; i < 7; ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<LPWSTR>(names[i]);
        ListView_InsertItem(lv, &item);
        ListView_SetItemText(lv, i, 1, u"\\Storage Card\\folder");
    }
    ListView_SetItemState(lv, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    HWND sb = Make(WC_SCROLLBAR, u"", SBS_VERT, R(224, 140, 236, 220), 18);
    // Range 0 to 99, page 25, position 30; the last reachable position would be 99 - 25 + 1 = 75.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 25, 30, 0};
    SendMessageW(sb, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
    HWND pb = Make(PROGRESS_CLASS, u"", 0, R(4, 224, 236, 234), 19);
    SendMessageW(pb, PBM_SETPOS, 60, 0);
    HWND date = Make(DATETIMEPICK_CLASS, u"", DTS_SHORTDATEFORMAT | WS_BORDER, R(4, 238, 118, 256), 20);
    HWND time = Make(DATETIMEPICK_CLASS, u"", DTS_TIMEFORMAT | WS_BORDER, R(122, 238, 236, 256), 21);
    // The third field is the weekday: Tuesday, 22 December 2026, 14:30:05. A fixed time keeps the
    // images the same on every run.
    SYSTEMTIME st{2026, 12, 2, 22, 14, 30, 5, 0};
    SendMessageW(date, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    SendMessageW(time, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    HWND tabs = Make(WC_TABCONTROL, u"", TCS_BOTTOM, R(0, 262, 240, 320), 22);
    for (auto t : {u"Style", u"Panes", u"View", u"Misc"}) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(t);
        // The current count is used as the index, so each tab is appended after the last.
        SendMessageW(tabs, TCM_INSERTITEMW, SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0),
                     reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
    // Focus leaves the list view out, so its selected row is drawn in the unfocused colour that is
    // checked below. LVS_SHOWSELALWAYS keeps that row marked at all.
    SetFocus(edit);
    Drain();

    // A few things a person would see at once.
    RECT row{};
    ListView_GetItemRect(lv, 1, &row, LVIR_BOUNDS);
    POINT inRow{row.left + 2, (row.top + row.bottom) / 2};
    ClientToScreen(lv, &inRow);
    EXPECT_EQ(Pixel(inRow.x, inRow.y), Rgb(GetSysColor(COLOR_BTNFACE)));   // selection without focus
    // The bar spans units 4 to 236 and is 60 percent full, so the fill ends near 143: unit 10 lies
    // in it, unit 230 beyond it.
    EXPECT_EQ(Pixel(10 * k, 229 * k), Rgb(GetSysColor(COLOR_HIGHLIGHT)));  // the progress fill
    EXPECT_EQ(Pixel(230 * k, 229 * k), Rgb(GetSysColor(COLOR_WINDOW)));

    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    EXPECT_TRUE(karvo_test::MatchesReference(karvo_test::ScreenImage(), "controls_gallery_" + size));

    // The same screen with the font list open.
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    Drain();
    // Stops here if the list did not open, rather than reporting a confusing image difference.
    ASSERT_TRUE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(karvo_test::MatchesReference(karvo_test::ScreenImage(), "controls_gallery_open_" + size));
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryTest, ::testing::Values(std::make_pair(240, 320), std::make_pair(480, 640)));

}  // namespace
