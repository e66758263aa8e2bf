/*
 * Drives a report-style list view through messages, taps, keys and its scroll strip, and checks
 * rows, selection, label editing, images and the state dump. MakeList builds two columns of
 * predictable rows and clears the recorded notifications, so the counts in a test start from its
 * own actions. Taps go through RowPoint, which turns a row into screen coordinates. Where the
 * parent's answer matters, a test sets the fixture's react handler before acting; an empty result
 * from it means no special answer. Label editing depends on time, so those tests wait between
 * taps.
 */
#include "controls_fixture.h"

#include "host/state_dump_json.h"

namespace {

// Control id of the list, used to pick its notifications out of the recorded ones.
constexpr int kList = 30;

class ListViewTest : public ControlsTest {
protected:
    // Row i is named "item" plus a letter, has the path "\dir" plus i % 10 and carries 100 + i as
    // its data: row 2 is itemC, \dir2, 102. Up to 26 rows the names stay within A to Z. The list
    // starts at y 20, so client and screen coordinates differ.
    HWND MakeList(int rows, DWORD style = LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS | LVS_SHOWSELALWAYS) {
        HWND lv = Make(WC_LISTVIEW, u"", style, {0, 20, 240, 200}, kList);
        ListView_SetExtendedListViewStyle(lv, LVS_EX_FULLROWSELECT);
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = const_cast<LPWSTR>(u"Name");
        col.cx = 100;
        ListView_InsertColumn(lv, 0, &col);
        col.pszText = const_cast<LPWSTR>(u"Path");
        col.cx = 130;
        ListView_InsertColumn(lv, 1, &col);
        for (int i = 0; i < rows; ++i) {
            std::u16string name = u"item" + std::u16string(1, static_cast<char16_t>(u'A' + i));
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = i;
            item.pszText = name.data();
            item.lParam = 100 + i;
            ListView_InsertItem(lv, &item);
            std::u16string path = u"\\dir" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
            ListView_SetItemText(lv, i, 1, path.c_str());
        }
        notes.clear();
        return lv;
    }
    // Gives the vertical middle of the row on the screen. The default x of 50 falls in the first
    // column, which is 100 wide. The row must be scrolled into view for a tap there to reach it.
    POINT RowPoint(HWND lv, int row, int x = 50) {
        RECT r{};
        ListView_GetItemRect(lv, row, &r, LVIR_BOUNDS);
        POINT p{x, (r.top + r.bottom) / 2};
        ClientToScreen(lv, &p);
        return p;
    }
    void TapRow(HWND lv, int row, int x = 50) {
        const POINT p = RowPoint(lv, row, x);
        Tap(p.x, p.y);
    }
    std::u16string CellText(HWND lv, int row, int col) {
        WCHAR buf[64] = {};
        ListView_GetItemText(lv, row, col, buf, 64);
        return buf;
    }
    std::vector<std::pair<int, UINT>> Changes() const {  // (item, new state) of each LVN_ITEMCHANGED
        std::vector<std::pair<int, UINT>> out;
        for (const Note& n : notes)
            if (n.code == LVN_ITEMCHANGED) out.emplace_back(n.item, n.newState);
        return out;
    }
};

TEST_F(ListViewTest, ItemsAndColumnsByMessage) {
    HWND lv = MakeList(3);
    EXPECT_EQ(ListView_GetItemCount(lv), 3);
    EXPECT_EQ(CellText(lv, 1, 0), u"itemB");
    EXPECT_EQ(CellText(lv, 2, 1), u"\\dir2");
    EXPECT_EQ(ListView_GetColumnWidth(lv, 1), 130);
    LVITEMW get{};
    get.mask = LVIF_PARAM;
    get.iItem = 2;
    ASSERT_TRUE(ListView_GetItem(lv, &get));
    EXPECT_EQ(get.lParam, 102);
    // Passing -1 starts the search before the first row; getting -1 back means no row matched.
    EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_SELECTED), -1);
    ListView_SetItemState(lv, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_SELECTED), 1);
    // Selection and focus set together arrive as one change, not two.
    EXPECT_EQ(Changes(), (std::vector<std::pair<int, UINT>>{{1, LVIS_SELECTED | LVIS_FOCUSED}}));
    EXPECT_TRUE(ListView_DeleteItem(lv, 0));
    EXPECT_EQ(CountOf(kList, LVN_DELETEITEM), 1);
    EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_SELECTED), 0);  // the selected row moved up
    EXPECT_EQ(CellText(lv, 0, 0), u"itemB");
    // Two rows are left, so index 7 does not exist and the call fails.
    EXPECT_FALSE(ListView_DeleteItem(lv, 7));
    ListView_DeleteAllItems(lv);
    EXPECT_EQ(ListView_GetItemCount(lv), 0);
    EXPECT_EQ(CountOf(kList, LVN_DELETEALLITEMS), 1);
}

TEST_F(ListViewTest, TapSelectsOneRowAndReportsChanges) {
    HWND lv = MakeList(5);
    TapRow(lv, 1);
    TapRow(lv, 3);
    EXPECT_EQ(ListView_GetSelectedCount(lv), 1);
    EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_SELECTED), 3);
    // With single selection, row 1 loses both states before row 3 gains them, and the loss is
    // reported as a change to state 0.
    const std::vector<std::pair<int, UINT>> expected{
        {1, LVIS_SELECTED | LVIS_FOCUSED}, {1, 0}, {3, LVIS_SELECTED | LVIS_FOCUSED}};
    EXPECT_EQ(Changes(), expected);
    EXPECT_EQ(CountOf(kList, NM_CLICK), 2);
    EXPECT_EQ(Last(kList, NM_CLICK)->item, 3);
}

TEST_F(ListViewTest, ParentCanRefuseAChange) {
    HWND lv = MakeList(3);
    react = [](const Note& n) -> std::optional<LRESULT> {
        // A TRUE answer to LVN_ITEMCHANGING vetoes the change, so row 2 stays unselected and no
        // LVN_ITEMCHANGED follows.
        if (n.code == LVN_ITEMCHANGING && n.item == 2) return TRUE;
        return std::nullopt;
    };
    TapRow(lv, 2);
    EXPECT_EQ(ListView_GetSelectedCount(lv), 0);
    EXPECT_EQ(CountOf(kList, LVN_ITEMCHANGED), 0);
}

TEST_F(ListViewTest, KeysMoveSelectionAndScroll) {
    HWND lv = MakeList(26);
    SetFocus(lv);
    // With nothing selected yet, the first Down goes to row 0 rather than row 1.
    Key(VK_DOWN);
    EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_SELECTED), 0);
    Key(VK_DOWN);
    EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_FOCUSED), 1);
    Key(VK_END);
    EXPECT_EQ(ListView_GetNextItem(lv, -1, LVNI_SELECTED), 25);
    const int page = ListView_GetCountPerPage(lv);
    // The last page is shown full: if 8 rows fit, the top row is 26 - 8 = 18.
    EXPECT_EQ(ListView_GetTopIndex(lv), 26 - page);
    Key(VK_HOME);
    EXPECT_EQ(ListView_GetTopIndex(lv), 0);
    Key(VK_RETURN);
    EXPECT_EQ(CountOf(kList, NM_RETURN), 1);
    EXPECT_EQ(Last(kList, LVN_ITEMACTIVATE)->item, 0);
    // Five keys were pressed: Down twice, End, Home and Return.
    EXPECT_GE(CountOf(kList, LVN_KEYDOWN), 5);
}

TEST_F(ListViewTest, ScrollStripPagesAndThumbDrags) {
    HWND lv = MakeList(26);
    const int page = ListView_GetCountPerPage(lv);
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    RECT c;
    GetClientRect(lv, &c);
    // Despite its name this holds the first row's rectangle; its top equals the height of the
    // header above it.
    RECT header{};
    ListView_GetItemRect(lv, 0, &header, LVIR_BOUNDS);  // the first row starts under the header
    // At the top the thumb starts right under the up arrow: drag it down.
    POINT thumb{c.right - 3, header.top + arrow + 2};
    ClientToScreen(lv, &thumb);
    Down(thumb.x, thumb.y);
    // The stylus stays down across both moves. Thirty pixels reach some middle row, and 400 run
    // past the end of the strip, where the position stops at the last full page.
    Move(thumb.x, thumb.y + 30);
    const int midway = ListView_GetTopIndex(lv);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 26 - page);
    Move(thumb.x, thumb.y + 400);
    Up(thumb.x, thumb.y + 400);
    EXPECT_EQ(ListView_GetTopIndex(lv), 26 - page);
    // The thumb is now at the bottom: a tap on the track above it pages up.
    Tap(thumb.x, thumb.y);
    // One page above the previous top row of 26 - page. The tap point is where the thumb began,
    // just under the up arrow.
    EXPECT_EQ(ListView_GetTopIndex(lv), 26 - 2 * page);
    POINT down{c.right - 3, c.bottom - 2};
    ClientToScreen(lv, &down);
    Tap(down.x, down.y);  // the down arrow: one row
    EXPECT_EQ(ListView_GetTopIndex(lv), 26 - 2 * page + 1);
    EXPECT_EQ(ListView_GetSelectedCount(lv), 0);  // scrolling selects nothing
}

TEST_F(ListViewTest, SecondTapEditsLabelAndEnterCommits) {
    HWND lv = MakeList(3);
    react = [](const Note& n) -> std::optional<LRESULT> {
        // TRUE accepts the new label; without that answer the row would keep its old text.
        if (n.code == LVN_ENDLABELEDITW) return TRUE;
        return std::nullopt;
    };
    TapRow(lv, 1);
    // The wait outlasts the double-tap time, so the next tap counts as a separate one on a row
    // already selected.
    Wait(600);
    EXPECT_EQ(ListView_GetEditControl(lv), nullptr);  // a first tap only selects
    TapRow(lv, 1);
    EXPECT_EQ(ListView_GetEditControl(lv), nullptr);  // not before the double-tap time
    // Editing opens only after the delay, because until then the tap could still be the first half
    // of a double tap.
    Wait(600);
    HWND edit = ListView_GetEditControl(lv);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Last(kList, LVN_BEGINLABELEDITW)->text, u"itemB");
    EXPECT_EQ(Text(edit), u"itemB");
    Type(u"Renamed");  // replaces the selected text
    Key(VK_RETURN);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(GetFocus(), lv);
    const Note* end = Last(kList, LVN_ENDLABELEDITW);
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->hasText);
    EXPECT_EQ(end->text, u"Renamed");
    EXPECT_EQ(end->item, 1);
    EXPECT_EQ(CellText(lv, 1, 0), u"Renamed");
}

TEST_F(ListViewTest, EscapeOrRefusalKeepsTheText) {
    HWND lv = MakeList(3);
    // The message opens the editor at once, without taps or waiting, and gives it the focus, so
    // typing can follow directly.
    HWND edit = ListView_EditLabel(lv, 0);
    ASSERT_NE(edit, nullptr);
    Type(u"x");
    Key(VK_ESCAPE);
    // A cancelled edit is still reported, but without text; that is how the parent tells it from a
    // committed one.
    EXPECT_FALSE(Last(kList, LVN_ENDLABELEDITW)->hasText);
    EXPECT_EQ(CellText(lv, 0, 0), u"itemA");
    // Committed, but the parent answers FALSE: the row keeps its text.
    ASSERT_NE(ListView_EditLabel(lv, 0), nullptr);
    Type(u"y");
    SetFocus(parent);  // losing the focus ends the edit and keeps it
    EXPECT_EQ(Last(kList, LVN_ENDLABELEDITW)->text, u"y");
    EXPECT_EQ(CellText(lv, 0, 0), u"itemA");
    EXPECT_EQ(ListView_GetEditControl(lv), nullptr);
}

TEST_F(ListViewTest, BeginRefusedOrListDestroyedInEndIsSafe) {
    HWND lv = MakeList(3);
    react = [](const Note& n) -> std::optional<LRESULT> {
        if (n.code == LVN_BEGINLABELEDITW) return TRUE;
        return std::nullopt;
    };
    EXPECT_EQ(ListView_EditLabel(lv, 0), nullptr);
    react = [](const Note& n) -> std::optional<LRESULT> {
        if (n.code == LVN_ENDLABELEDITW) {
            // Destroys the list from inside its own notification, while it is still finishing the
            // edit. Both handles must be dead once the key returns.
            DestroyWindow(n.from);
            return TRUE;
        }
        return std::nullopt;
    };
    HWND edit = ListView_EditLabel(lv, 2);
    ASSERT_NE(edit, nullptr);
    Key(VK_RETURN);
    EXPECT_FALSE(IsWindow(lv));
    EXPECT_FALSE(IsWindow(edit));
}

TEST_F(ListViewTest, DoubleTapActivatesWithoutEditing) {
    HWND lv = MakeList(3);
    TapRow(lv, 2);
    // Separates this tap from the next ones, so that the two quick taps on row 0 form the only
    // double tap.
    Wait(600);
    TapRow(lv, 0);
    TapRow(lv, 0);
    // The second tap hit a row already selected, which on its own would open the editor. Waiting
    // past the delay shows that the double tap prevented it.
    Wait(600);
    EXPECT_EQ(CountOf(kList, NM_DBLCLK), 1);
    EXPECT_EQ(Last(kList, LVN_ITEMACTIVATE)->item, 0);
    EXPECT_EQ(ListView_GetEditControl(lv), nullptr);
}

TEST_F(ListViewTest, DumpShowsRowsWithScreenRects) {
    HWND lv = MakeList(2);
    ListView_SetItemState(lv, 1, LVIS_SELECTED, LVIS_SELECTED);
    RECT r{};
    ListView_GetItemRect(lv, 1, &r, LVIR_BOUNDS);
    POINT p{r.left, r.top};
    ClientToScreen(lv, &p);
    const std::string dump = host::StateDumpJson();
    // The text stops after the rectangle's left and top, so the other two numbers are not checked.
    // The id is the row's index.
    const std::string want =
        R"({"text": "itemB", "id": 1, "checked": false, "enabled": true, "selected": true, "rect": [)" +
        std::to_string(p.x) + ", " + std::to_string(p.y) + ", ";
    EXPECT_NE(dump.find(want), std::string::npos) << dump;
}

TEST_F(ListViewTest, SmallImagesDrawInTheFirstColumn) {
    HWND lv = MakeList(1);
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all{0, 0, 16, 16};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(mem, &all, red);
    // The bitmap has to leave the memory DC before the image list can take it.
    SelectObject(mem, old);
    ASSERT_EQ(ImageList_Add(images, bmp, nullptr), 0);
    ListView_SetImageList(lv, images, LVSIL_SMALL);
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = 0;
    item.iImage = 0;
    ListView_SetItem(lv, &item);
    Drain();
    const POINT p = RowPoint(lv, 0, 10);
    // Pixel returns red in the high byte, unlike a COLORREF, where RGB(255, 0, 0) is 0x0000FF.
    EXPECT_EQ(Pixel(p.x, p.y), 0xFF0000u);
    // The list owns its image list unless told otherwise, so it is detached before being destroyed
    // here. Otherwise the list would later destroy the same handle again.
    ListView_SetImageList(lv, nullptr, LVSIL_SMALL);
    ImageList_Destroy(images);
    DeleteObject(red);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

TEST_F(ListViewTest, OwnsItsImageListsUnlessShared) {
    for (const bool shared : {false, true}) {
        // Without LVS_SHAREIMAGELISTS the list view destroys the images along with itself; with it
        // they remain the caller's to free.
        HWND lv = Make(WC_LISTVIEW, u"", LVS_REPORT | (shared ? LVS_SHAREIMAGELISTS : 0), {0, 0, 100, 100}, 31);
        HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
        ListView_SetImageList(lv, images, LVSIL_SMALL);
        DestroyWindow(lv);
        // Destroying it again succeeds only while it still exists.
        EXPECT_EQ(ImageList_Destroy(images), shared ? TRUE : FALSE) << "shared " << shared;
    }
}

}  // namespace
