/*
 * Checks the combo box at two levels: its item store called directly, and the whole control driven
 * through window messages, taps and keys. The window tests make a box with three items under the
 * fixture's parent, act on it, then compare what the box answers with the notifications recorded
 * under its id. The drop-down list is a top-level window of its own, so the tests look it up by
 * class and check that it goes away when it should.
 */
#include "controls_fixture.h"

#include "controls/combo/combo_items.h"
#include "host/state_dump_json.h"

namespace {

TEST(ComboItemsTest, FindIsPrefixCaseInsensitiveAndWraps) {
    controls::ComboItems items;
    for (auto t : {u"Tahoma", u"Courier", u"tahoma bold", u"Arial"}) items.Add(t, false);
    struct Case {
        int after;
        std::u16string_view text;
        bool exact;
        int expected;
    };
    // The search begins after the given index and comes round to it last: from 0 the prefix finds
    // "tahoma bold" at 2, while the exact search passes that by and ends on 0 again. An index past
    // the end, 7, still finds Arial, and empty text matches nothing.
    const Case cases[] = {
        {-1, u"tah", false, 0},  {0, u"TAH", false, 2},    {2, u"tah", false, 0},  // wraps round
        {-1, u"x", false, -1},   {-1, u"", false, -1},     {-1, u"tahoma", true, 0},
        {0, u"tahoma", true, 0}, {-1, u"tahom", true, -1}, {7, u"arial", false, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(items.Find(c.after, c.text, c.exact), c.expected) << std::string(c.text.begin(), c.text.end());
    controls::ComboItems sorted;
    for (auto t : {u"b", u"C", u"a"}) sorted.Add(t, true);
    // Sorting ignores case, giving a, b, C; by character code the capital would come first.
    EXPECT_EQ(sorted.At(0).text, u"a");
    EXPECT_EQ(sorted.At(2).text, u"C");
}

class ComboTest : public ControlsTest {
protected:
    // Without CBS_SORT the items keep the order added: One 0, Two 1, Three 2. The tests rely on
    // these indexes.
    HWND MakeCombo(DWORD type, int id = 20) {
        HWND c = Make(WC_COMBOBOX, u"", type | WS_VSCROLL, {10, 10, 200, 32}, id);
        for (auto t : {u"One", u"Two", u"Three"}) SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        return c;
    }
    HWND OpenList() { return FindWindowW(u"ComboLBox", nullptr); }
};

TEST_F(ComboTest, ListBoxMessagesKeepItemsAndSelection) {
    HWND c = MakeCombo(CBS_DROPDOWNLIST);
    EXPECT_EQ(SendMessageW(c, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(c, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(Text(c), u"Two");
    // An index out of range fails and also clears the selection made before.
    EXPECT_EQ(SendMessageW(c, CB_SETCURSEL, 5, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), CB_ERR);
    WCHAR buf[16];
    EXPECT_EQ(SendMessageW(c, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buf)), 5);
    EXPECT_EQ(std::u16string(buf), u"Three");
    EXPECT_EQ(SendMessageW(c, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(buf)), CB_ERR);
    // From -1 the search starts at the top and meets Two; the call below starts after Two and so
    // selects Three.
    EXPECT_EQ(SendMessageW(c, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"t")), 1);
    EXPECT_EQ(SendMessageW(c, CB_SELECTSTRING, 1, reinterpret_cast<LPARAM>(u"t")), 2);
    EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 2);
    SendMessageW(c, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(c, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Text(c), u"");
    EXPECT_TRUE(notes.empty());  // nothing done by message notifies
}

TEST_F(ComboTest, TapOpensListAndTapOnItemChoosesIt) {
    HWND c = MakeCombo(CBS_DROPDOWNLIST);
    TapCenter(c);
    HWND list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SendMessageW(c, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    RECT lr;
    GetWindowRect(list, &lr);
    // The closed box is 22 pixels tall, from 10 to 32, although it was made with a height of 32.
    EXPECT_EQ(lr.top, 32);  // right below the box
    const int rowH = static_cast<int>(SendMessageW(c, CB_GETITEMHEIGHT, 0, 0));
    // One pixel of frame, one whole row, then half a row lands in the middle of Two.
    Tap(50, lr.top + 1 + rowH + rowH / 2);  // the second row
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Text(c), u"Two");
    EXPECT_EQ(Codes(20), (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELENDOK, CBN_SELCHANGE}));
}

TEST_F(ComboTest, TapOutsideClosesWithoutChoice) {
    HWND c = MakeCombo(CBS_DROPDOWNLIST);
    SendMessageW(c, CB_SETCURSEL, 0, 0);
    TapCenter(c);
    ASSERT_NE(OpenList(), nullptr);
    // Right of the box, which ends at x = 210.
    Tap(230, 300);
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(CountOf(20, CBN_SELENDCANCEL), 1);
    EXPECT_EQ(CountOf(20, CBN_SELCHANGE), 0);
}

TEST_F(ComboTest, KeysMoveSelectionAndLetterJumps) {
    HWND c = MakeCombo(CBS_DROPDOWNLIST);
    SetFocus(c);
    // With nothing selected the first press picks item 0 and the second item 1, each with its own
    // CBN_SELCHANGE; the letter adds the third.
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 1);
    Type(u"t");  // next item starting with t after "Two"
    EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(CountOf(20, CBN_SELCHANGE), 3);
    Key(VK_DOWN);  // already last
    EXPECT_EQ(CountOf(20, CBN_SELCHANGE), 3);
}

TEST_F(ComboTest, OpenListTakesArrowsEnterAndEscape) {
    for (DWORD type : {static_cast<DWORD>(CBS_DROPDOWNLIST), static_cast<DWORD>(CBS_DROPDOWN)}) {
        HWND c = MakeCombo(type);
        SendMessageW(c, CB_SETCURSEL, 0, 0);
        SendMessageW(c, CB_SHOWDROPDOWN, TRUE, 0);
        ASSERT_NE(OpenList(), nullptr);
        // Enter and Escape belong to the open list, not to the dialog's buttons.
        EXPECT_TRUE(SendMessageW(GetFocus(), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
        // Down twice moves from item 0 to 2, and Enter takes it.
        Key(VK_DOWN);
        Key(VK_DOWN);
        Key(VK_RETURN);
        EXPECT_EQ(OpenList(), nullptr);
        EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 2) << type;
        EXPECT_EQ(Text(c), u"Three");
        SendMessageW(c, CB_SHOWDROPDOWN, TRUE, 0);
        // The move to Two is dropped by Escape, so the selection stays 2.
        Key(VK_UP);
        Key(VK_ESCAPE);
        EXPECT_EQ(OpenList(), nullptr);
        EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 2);
        EXPECT_FALSE(SendMessageW(GetFocus(), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
        DestroyWindow(c);
    }
}

TEST_F(ComboTest, DropDownEditTypesAndReportsEditChange) {
    HWND c = MakeCombo(CBS_DROPDOWN);
    SendMessageW(c, CB_LIMITTEXT, 5, 0);
    TapCenter(c);  // in the edit field
    EXPECT_EQ(CountOf(20, CBN_SETFOCUS), 1);
    // Seven letters against a limit of five: the last two are refused and send no CBN_EDITCHANGE.
    Type(u"abcdefg");
    EXPECT_EQ(Text(c), u"abcde");
    EXPECT_EQ(CountOf(20, CBN_EDITCHANGE), 5);
    SendMessageW(c, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(Text(c), u"Three");
    EXPECT_EQ(CountOf(20, CBN_EDITCHANGE), 5);  // not for a programmatic change
    SetWindowTextW(c, u"typed");
    EXPECT_EQ(Text(c), u"typed");
    // Keys in the edit reach the box: down chooses the next item.
    SendMessageW(c, CB_SETCURSEL, 0, 0);
    Key(VK_DOWN);
    EXPECT_EQ(Text(c), u"Two");
    SetFocus(parent);
    EXPECT_EQ(CountOf(20, CBN_KILLFOCUS), 1);
}

TEST_F(ComboTest, DumpListsItemsWithRectsWhileOpen) {
    HWND c = MakeCombo(CBS_DROPDOWNLIST);
    SendMessageW(c, CB_SETCURSEL, 1, 0);
    const std::string closed = host::StateDumpJson();
    EXPECT_NE(closed.find(R"({"text": "Two", "id": 1, "checked": false, "enabled": true, "selected": true})"),
              std::string::npos)
        << closed;
    TapCenter(c);
    const std::string open = host::StateDumpJson();
    const int rowH = static_cast<int>(SendMessageW(c, CB_GETITEMHEIGHT, 0, 0));
    // The second row: under the box, one frame pixel and one row down.
    const std::string rect = "[11, " + std::to_string(33 + rowH) + ", ";
    EXPECT_NE(
        open.find(R"("text": "Two", "id": 1, "checked": false, "enabled": true, "selected": true, "rect": )" + rect),
        std::string::npos)
        << open;
}

TEST_F(ComboTest, DestroyingTheBoxWhileOpenLeavesNoList) {
    HWND c = MakeCombo(CBS_DROPDOWN);
    SendMessageW(c, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = OpenList();
    ASSERT_NE(list, nullptr);
    // The parent goes, not the box directly, so the list has to follow its box down and the mouse
    // capture has to be given up.
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(GetCapture(), nullptr);
}

// A list asked to be wider than the screen is the screen's width, on it.
TEST_F(ComboTest, AListWiderThanTheScreenKeepsToIt) {
    // Opened at the box's left edge of 150, even the 150-pixel list would reach 300 on a 240-pixel
    // screen, so it has to shift left; 400 is cut to 240.
    for (const int dropped : {150, 400}) {
        HWND c = MakeCombo(CBS_DROPDOWNLIST, 30 + dropped);
        SetWindowPos(c, nullptr, 150, 40, 80, 22, SWP_NOZORDER);
        SendMessageW(c, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(dropped), 0);
        SendMessageW(c, CB_SHOWDROPDOWN, TRUE, 0);
        RECT lr{};
        GetWindowRect(OpenList(), &lr);
        EXPECT_EQ(lr.right - lr.left, std::min(dropped, GetSystemMetrics(SM_CXSCREEN))) << dropped;
        EXPECT_GE(lr.left, 0) << dropped;
        EXPECT_LE(lr.right, GetSystemMetrics(SM_CXSCREEN)) << dropped;
        SendMessageW(c, CB_SHOWDROPDOWN, FALSE, 0);
        DestroyWindow(c);
    }
}

TEST_F(ComboTest, ParentDestroyingBoxOnSelChangeIsSafe) {
    HWND c = MakeCombo(CBS_DROPDOWNLIST);
    react = [&](const Note& n) -> std::optional<LRESULT> {
        // CBN_SELENDOK comes before CBN_SELCHANGE, so the box is gone in the middle of its own
        // sequence and must not send the rest.
        if (n.code == CBN_SELENDOK) DestroyWindow(n.from);
        return std::nullopt;
    };
    TapCenter(c);
    RECT lr;
    GetWindowRect(OpenList(), &lr);
    Tap(50, lr.top + 4);
    EXPECT_FALSE(IsWindow(c));
    EXPECT_EQ(CountOf(20, CBN_SELCHANGE), 0);
}

}  // namespace
