// Popup menus: choosing by stylus and keys, submenus, radio and check
// marks, owner-drawn items, alignment, dismissal, and menu resources.
#include "handheld_shell_fixture.h"

#include "gui/menu_tracker.h"
#include "host/state_dump_json.h"

#include <algorithm>

namespace {

// Drives popup menus through the real TrackPopupMenuEx call and checks what it returns, posts or
// draws. That call does not return until the menu closes, so each test first queues steps with
// Then, ThenKey or ThenTap, which act while the menu is open, and only then makes the call. A step
// finds its targets through OpenLevel and ItemCentre, which read the live tracking state and so
// give nothing useful before the menu is up. A script has to end in a choice or a dismissal. SetUp
// builds a fresh owner window, menu and submenu for each test.
class MenuTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        owner = Top({0, 26, 240, 294});
        // The submenu is made first because its handle is passed to the parent menu as the item's
        // id argument.
        sub = CreatePopupMenu();
        AppendMenuW(sub, MF_STRING, 301, u"Name");
        AppendMenuW(sub, MF_STRING, 302, u"Size");
        AppendMenuW(sub, MF_STRING, 303, u"Date");
        menu = CreatePopupMenu();
        // The tests address these items by position: Copy 0, Rename 1, the separator 2, Sort 3,
        // Delete 4. Adding or moving an item shifts the numbers given to ItemCentre and the key
        // counts below.
        AppendMenuW(menu, MF_STRING, 201, u"Copy");
        AppendMenuW(menu, MF_STRING | MF_GRAYED, 202, u"Rename");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Sort");
        AppendMenuW(menu, MF_STRING, 204, u"Delete");
    }
    void TearDown() override {
        // This also destroys the submenu, which belongs to the menu once appended, so it needs no
        // call of its own.
        DestroyMenu(menu);
        ShellTest::TearDown();
    }
    // The screen centre of an item of an open level (0: the first menu).
    static POINT ItemCentre(int level, size_t position) {
        HWND w = OpenLevel(level);
        gui::MenuLevel* l = w ? gui::LevelOfWindow(w) : nullptr;
        // A closed level or a position past the last item gives (-1, -1), a point off the screen,
        // so a step that asks too early misses the menu instead of crashing.
        if (!l || position >= l->itemRects.size()) return POINT{-1, -1};
        POINT o{0, 0};
        // Item rectangles are in the menu window's client coordinates while the stylus works in
        // screen coordinates. With a client origin of (21, 61), an item from (0, 2) to (100, 22)
        // has its centre at (71, 73).
        ClientToScreen(w, &o);
        const RECT& r = l->itemRects[position];
        return POINT{o.x + (r.left + r.right) / 2, o.y + (r.top + r.bottom) / 2};
    }
    // The window of an open level (0: the menu itself, 1: its open submenu).
    static HWND OpenLevel(int level) {
        gui::MenuTracking* t = gui::ActiveMenuTracking();
        // Tracking is null when no menu is open. The size is cast to int so that it compares with
        // the signed level.
        if (!t || level >= static_cast<int>(t->levels.size())) return nullptr;
        HWND w = t->levels[static_cast<size_t>(level)].window;
        // A level can still be listed while its window is hidden; that counts as closed, which is
        // what the submenu checks after VK_LEFT rely on.
        return IsWindowVisible(w) ? w : nullptr;
    }

    HWND owner = nullptr;
    HMENU menu = nullptr;
    HMENU sub = nullptr;
};

TEST_F(MenuTest, ATappedItemIsReturnedAndATapOutsideReturnsZero) {
    Then([&] {
        ASSERT_TRUE(OpenLevel(0));
        // The centre has to be worked out inside the step, since the item rectangles exist only
        // while the menu is open.
        const POINT p = ItemCentre(0, 4);  // Delete
        karvo_test::QueueTap(p);
    });
    // With TPM_RETURNCMD the result is the chosen item's id, here 204, and 0 means that nothing
    // was chosen.
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 60, owner, nullptr), 204);
    EXPECT_EQ(FindWindowW(u"#32768", nullptr), nullptr) << "the menu window goes when the menu closes";

    ThenTap(230, 300);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 60, owner, nullptr), 0);
    EXPECT_TRUE(Of(WM_LBUTTONDOWN, owner).empty()) << "the dismissing tap is the menu's";

    // A disabled item and a separator choose nothing; the tap outside ends it.
    Then([&] {
        // Position 1 is the grayed Rename. If the tap chose it, the call would end with 202 and
        // the next step would find no open level.
        const POINT p = ItemCentre(0, 1);
        karvo_test::QueueTap(p);
    });
    Then([&] {
        EXPECT_TRUE(OpenLevel(0)) << "still open after tapping a disabled item";
        karvo_test::QueueTap({230, 300});
    });
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 60, owner, nullptr), 0);
}

TEST_F(MenuTest, WithoutReturnCommandTheChoiceIsPostedToTheOwner) {
    Then([&] {
        const POINT p = ItemCentre(0, 0);
        karvo_test::QueueTap(p);
    });
    EXPECT_TRUE(TrackPopupMenuEx(menu, 0, 20, 60, owner, nullptr));
    // The choice arrives as a posted WM_COMMAND, so it must be dispatched before the log can show
    // it.
    Drain();
    const auto commands = Of(WM_COMMAND, owner);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), 201);
    // Once only, because the script opens no submenu; each opened level would announce itself with
    // its own message.
    EXPECT_EQ(Of(WM_INITMENUPOPUP, owner).size(), 1u);
}

TEST_F(MenuTest, AnUpWithoutADownInsideChoosesNothing) {
    // A menu opened by tap-and-hold sees the lift of that same stylus first.
    Then([&] {
        const POINT p = ItemCentre(0, 0);
        karvo_test::QueueUp(p);
    });
    Then([&] {
        // Had the lone lift chosen Copy, the menu would be gone by now and the call would return
        // 201.
        EXPECT_TRUE(OpenLevel(0));
        EndMenu();
    });
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 60, owner, nullptr), 0);
}

TEST_F(MenuTest, SubmenusOpenByStylusAndByKeys) {
    Then([&] {
        // An item with a submenu has no command to return: a tap on it opens the next level and
        // tracking goes on.
        const POINT p = ItemCentre(0, 3);  // Sort
        karvo_test::QueueTap(p);
    });
    Then([&] {
        HWND second = OpenLevel(1);
        ASSERT_TRUE(second) << "tapping Sort opens its submenu";
        const RECT first = ScreenRectOf(OpenLevel(0));
        EXPECT_GE(ScreenRectOf(second).left, first.left + 10) << "beside its entry";
        const POINT p = ItemCentre(1, 1);  // Size
        karvo_test::QueueTap(p);
    });
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 60, owner, nullptr), 302);

    // Keys: Down walks the items (separators skipped), Right opens Sort.
    for (UINT k : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}) ThenKey(k);
    // The first Down highlights Copy, the second the grayed Rename, and the third skips the
    // separator to reach Sort. Right opens the submenu with Name highlighted, so two more Downs
    // pass Size and stop at Date, 303. Disabled items are therefore visited by the keys even
    // though they cannot be chosen.
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 60, owner, nullptr), 303);

    // Left closes the submenu again; Escape then closes the menu.
    for (UINT k : {VK_UP, VK_UP, VK_RIGHT, VK_LEFT}) ThenKey(k);
    // The two Ups are meant to go from no highlight to Delete and then to Sort, whose submenu
    // Right opens and Left closes. Only level 0 may be left, so one Escape is enough to end the
    // call with 0.
    Then([&] {
        EXPECT_TRUE(OpenLevel(0));
        EXPECT_FALSE(OpenLevel(1));
        karvo_test::QueueKey(VK_ESCAPE);
    });
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 60, owner, nullptr), 0);
}

TEST_F(MenuTest, ASubmenuOpenedUnderTheStylusIsNotChosenByTheSameTap) {
    // A menu as wide as the screen leaves its submenu no room beside it: the
    // submenu opens over the tapped item, and the lift of that tap must not
    // choose what now lies under it.
    HMENU wide = CreatePopupMenu();
    AppendMenuW(wide, MF_STRING, 401, u"An item as wide as the whole screen is");
    // The same submenu now hangs in two menus, the fixture's and this one, which matters when this
    // one is destroyed at the end.
    AppendMenuW(wide, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Sort");
    // Sort is tapped near its left end, where the submenu will lie.
    const auto tapped = [&] { return POINT{ScreenRectOf(OpenLevel(0)).left + 12, ItemCentre(0, 1).y}; };
    // Only the down is queued, so that the next step can look at the submenu before the stylus is
    // lifted.
    Then([&] { karvo_test::QueueDown(tapped()); });
    Then([&] {
        ASSERT_TRUE(OpenLevel(1)) << "the down on Sort opens its submenu";
        const RECT r = ScreenRectOf(OpenLevel(1));
        const POINT p = tapped();
        // This is the precondition of the test: if the submenu did not lie under the stylus, the
        // lift would hit nothing and prove nothing.
        ASSERT_TRUE(p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) << "the submenu covers the tap";
        karvo_test::QueueUp(p);
    });
    Then([&] {
        EXPECT_TRUE(OpenLevel(1)) << "the lift chose nothing; the submenu stays open";
        const POINT p = ItemCentre(1, 2);  // Date
        karvo_test::QueueTap(p);
    });
    // Opened at x 0, the screen's left edge. The final tap on Date has its own down inside the
    // submenu, so it does choose.
    EXPECT_EQ(TrackPopupMenuEx(wide, TPM_RETURNCMD, 0, 60, owner, nullptr), 303);

    // Dragged from Sort onto an item of the submenu, the lift chooses it.
    Then([&] { karvo_test::QueueDown(tapped()); });
    Then([&] {
        const POINT p = ItemCentre(1, 1);  // Size
        // The move onto Size comes before the lift. That is the difference from the first half,
        // where the stylus never left the point where it went down.
        karvo_test::QueueMove(p);
        karvo_test::QueueUp(p);
    });
    EXPECT_EQ(TrackPopupMenuEx(wide, TPM_RETURNCMD, 0, 60, owner, nullptr), 302);
    // Destroying a menu destroys its submenus too. Detaching Sort first keeps the submenu alive
    // for the fixture's menu, which still refers to it.
    RemoveMenu(wide, 1, MF_BYPOSITION);
    DestroyMenu(wide);
}

TEST_F(MenuTest, AHighlightedItemIsWhereTheMenuOpens) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    // With only MIIM_STATE in the mask, the item's text and id are left alone.
    info.fMask = MIIM_STATE;
    info.fState = MFS_HILITE;
    ASSERT_TRUE(SetMenuItemInfoW(menu, 204, FALSE, &info));
    Then([&] {
        gui::MenuLevel* level = gui::LevelOfWindow(OpenLevel(0));
        ASSERT_NE(level, nullptr);
        // The level counts by position, so the item with id 204 shows up as 4.
        EXPECT_EQ(level->hot, 4) << "Delete";
    });
    // Return chooses the highlighted item at once.
    ThenKey(VK_RETURN);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 60, owner, nullptr), 204);
    // The highlight is stored in the menu itself and outlasts the first tracking, so it must be
    // cleared before the second one.
    info.fState = MFS_UNHILITE;
    SetMenuItemInfoW(menu, 204, FALSE, &info);
    Then([&] {
        gui::MenuLevel* level = gui::LevelOfWindow(OpenLevel(0));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->hot, -1) << "nothing highlighted: no item is hot";
        gui::QueueKey(VK_ESCAPE, true);
        gui::QueueKey(VK_ESCAPE, false);
    });
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 60, owner, nullptr), 0);
}

TEST_F(MenuTest, RadioAndCheckMarksAndItemInfo) {
    // The ids are in the submenu, yet the call names the parent menu: by command, the search goes
    // down into submenus.
    EXPECT_TRUE(CheckMenuRadioItem(menu, 301, 303, 302, MF_BYCOMMAND));
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_STATE | MIIM_TYPE;
    ASSERT_TRUE(GetMenuItemInfoW(sub, 302, FALSE, &mi));
    EXPECT_TRUE(mi.fState & MFS_CHECKED);
    EXPECT_TRUE(mi.fType & MFT_RADIOCHECK);
    // By position now: the range is 0 to 2 and the mark goes to 0. A radio group holds one mark,
    // so Size (302) loses it as Name (301) gains it.
    CheckMenuRadioItem(sub, 0, 2, 0, MF_BYPOSITION);
    EXPECT_EQ(GetMenuState(sub, 302, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(sub, 301, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_FALSE(CheckMenuRadioItem(sub, 301, 302, 303, MF_BYCOMMAND)) << "the checked item must lie in the range";

    // CheckMenuItem returns the state from before the call: 0 here, then MF_CHECKED on the next
    // line. An unknown id gives -1, which is distinct from both.
    EXPECT_EQ(CheckMenuItem(menu, 201, MF_CHECKED), 0u);
    EXPECT_EQ(CheckMenuItem(menu, 201, MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_CHECKED), static_cast<DWORD>(-1));
    // The return value is again the earlier state, grayed; the line below reads the new one.
    EXPECT_EQ(EnableMenuItem(menu, 202, MF_ENABLED), static_cast<BOOL>(MFS_GRAYED));
    EXPECT_EQ(GetMenuState(menu, 202, MF_BYCOMMAND) & MFS_GRAYED, 0u);

    // Room for three characters and the terminator, so "Delete" comes back as "Del".
    WCHAR text[4];
    mi.fMask = MIIM_TYPE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
    mi.dwTypeData = text;
    mi.cch = 4;
    // TRUE means that 4 is a position, which is why the id is then checked to be 204.
    ASSERT_TRUE(GetMenuItemInfoW(menu, 4, TRUE, &mi));
    EXPECT_EQ(std::u16string(text), u"Del") << "text is cut at the buffer";
    EXPECT_EQ(mi.wID, 204u);
    // Narrowed to the data alone: the structure still points at the shortened text, which a wider
    // mask would write back into the item.
    mi.fMask = MIIM_DATA;
    mi.dwItemData = 0xBEEF;
    ASSERT_TRUE(SetMenuItemInfoW(menu, 204, FALSE, &mi));
    // Cleared so that the value compared below can only have come from the menu.
    mi.dwItemData = 0;
    GetMenuItemInfoW(menu, 204, FALSE, &mi);
    EXPECT_EQ(mi.dwItemData, 0xBEEFu);
    EXPECT_EQ(GetSubMenu(menu, 3), sub);
    EXPECT_EQ(GetMenuItemCount(menu), 5);

    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(sub)) << "destroying a menu destroys its submenus";
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    // TearDown destroys whatever this field holds, so it gets a live menu in place of the handle
    // that died above.
    menu = CreatePopupMenu();
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner) {
    HMENU drives = CreatePopupMenu();
    // For an owner-drawn item the text argument is no string but a value handed back to the owner
    // as itemData.
    AppendMenuW(drives, MF_OWNERDRAW, 115, reinterpret_cast<LPCWSTR>(uintptr_t{0xA1}));
    AppendMenuW(drives, MF_OWNERDRAW, 116, reinterpret_cast<LPCWSTR>(uintptr_t{0xA2}));
    std::vector<ULONG_PTR> measured, drawn;
    std::vector<UINT> drawnState;
    // The owner answers the two owner-draw messages itself and returns nullopt for the others,
    // giving no answer of its own.
    handlers[owner] = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_MEASUREITEM) {
            auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
            EXPECT_EQ(mi->CtlType, static_cast<UINT>(ODT_MENU));
            measured.push_back(mi->itemData);
            mi->itemWidth = 150;
            mi->itemHeight = 30;
            return TRUE;
        }
        if (m == WM_DRAWITEM) {
            auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(l);
            drawn.push_back(di->itemData);
            drawnState.push_back(di->itemState);
            // The rectangle to draw in must have the height the owner gave when measuring.
            EXPECT_EQ(di->rcItem.bottom - di->rcItem.top, 30);
            HBRUSH b = CreateSolidBrush(RGB(0, 128, 0));
            FillRect(di->hDC, &di->rcItem, b);
            DeleteObject(b);
            return TRUE;
        }
        return std::nullopt;
    };
    Then([&] {
        HWND w = OpenLevel(0);
        ASSERT_TRUE(w);
        const RECT r = ScreenRectOf(w);
        EXPECT_EQ(r.right - r.left, 150 + 2) << "as wide as the owner measured, plus the frame";
        // Forces the painting to happen now, so that the pixel read next already shows the owner's
        // brush.
        UpdateWindow(w);
        // The first item starts 3 pixels below the window's top, and 15 more reach the middle of
        // its 30. The second item's middle is 30 further down, at 48.
        EXPECT_EQ(PixelAt(r.left + 20, r.top + 1 + 2 + 15), 0x008000u) << "the owner's drawing is on screen";
        const POINT second{r.left + 20, r.top + 1 + 2 + 30 + 15};
        karvo_test::QueueDown(second);
    });
    Then([&] {
        // Compared for equality, so a drawing with other state bits set besides ODS_SELECTED does
        // not count. The stylus is still down at this point.
        EXPECT_TRUE(std::find(drawnState.begin(), drawnState.end(), static_cast<UINT>(ODS_SELECTED)) !=
                    drawnState.end())
            << "the pressed item is drawn selected";
        const RECT r = ScreenRectOf(OpenLevel(0));
        karvo_test::QueueUp(POINT{r.left + 20, r.top + 1 + 2 + 30 + 15});
    });
    EXPECT_EQ(TrackPopupMenuEx(drives, TPM_RETURNCMD, 10, 40, owner, nullptr), 116);
    EXPECT_EQ(measured, (std::vector<ULONG_PTR>{0xA1, 0xA2}));
    // A minimum, because repaints draw items again, while measuring must happen exactly once per
    // item. It is an ASSERT because drawn[0] is read next.
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], 0xA1u);
    DestroyMenu(drives);
}

TEST_F(MenuTest, AlignmentFlagsPlaceTheMenuAtThePoint) {
    struct Case {
        UINT flags;
        bool right, bottom;
    };
    for (const Case c : {Case{TPM_LEFTALIGN | TPM_TOPALIGN, false, false},
                         Case{TPM_RIGHTALIGN | TPM_BOTTOMALIGN, true, true}, Case{TPM_RIGHTALIGN, true, false}}) {
        Then([&, c] {
            const RECT r = ScreenRectOf(OpenLevel(0));
            // The point is the corner that the flags name. TPM_RIGHTALIGN alone puts the right
            // edge at 200 and the top at 100, because top alignment is the default when no
            // vertical flag is given.
            EXPECT_EQ(c.right ? r.right : r.left, c.right ? 200 : 30) << c.flags;
            EXPECT_EQ(c.bottom ? r.bottom : r.top, c.bottom ? 290 : 100) << c.flags;
            EndMenu();
        });
        TrackPopupMenuEx(sub, c.flags | TPM_RETURNCMD, c.right ? 200 : 30, c.bottom ? 290 : 100, owner, nullptr);
    }
    // Kept on screen when the point is near an edge.
    Then([&] {
        const RECT r = ScreenRectOf(OpenLevel(0));
        // The right and bottom of a RECT are exclusive, so 240 and 320 still lie on the 240x320
        // screen. The point is 5 pixels from both edges, too near for the menu to fit unmoved.
        EXPECT_LE(r.right, 240);
        EXPECT_LE(r.bottom, 320);
        EndMenu();
    });
    TrackPopupMenuEx(sub, TPM_RETURNCMD, 235, 315, owner, nullptr);
}

TEST_F(MenuTest, TheOpenMenuIsInTheStateDump) {
    CheckMenuItem(menu, 201, MF_CHECKED);
    Then([&] {
        // The dump is taken inside the step, since the menu's window is gone once tracking
        // returns.
        const std::string json = host::StateDumpJson();
        EXPECT_NE(json.find("\"class\": \"#32768\""), std::string::npos) << json.substr(0, 400);
        EXPECT_NE(json.find("\"Copy\""), std::string::npos);
        EXPECT_NE(json.find("\"Delete\""), std::string::npos);
        EXPECT_NE(json.find("204"), std::string::npos);
        EndMenu();
    });
    TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 60, owner, nullptr);
}

TEST_F(MenuTest, MenuResourcesLoadWithSubmenusAndSeparators) {
    // Items between Popup and EndPopup go into the submenu, so the top level has three entries:
    // Ok, More and Cancel.
    const auto bytes = platform::MenuTemplateBuilder()
                           .Item(1, u"Ok")
                           .Popup(u"More")
                           .Item(10, u"First")
                           .Separator()
                           .Item(11, u"Second", MF_GRAYED)
                           .EndPopup()
                           .Item(2, u"Cancel")
                           .Bytes();
    platform::RegisterResource(RT_MENU, 5007, bytes);
    HMENU m = LoadMenuW(nullptr, MAKEINTRESOURCEW(5007));
    ASSERT_TRUE(m);
    ASSERT_EQ(GetMenuItemCount(m), 3);
    EXPECT_EQ(GetMenuItemID(m, 0), 1u);
    EXPECT_EQ(GetMenuItemID(m, 2), 2u);
    HMENU more = GetSubMenu(m, 1);
    ASSERT_TRUE(more);
    ASSERT_EQ(GetMenuItemCount(more), 3);
    EXPECT_EQ(GetMenuItemID(more, 0), 10u);
    // A separator is looked up by position, having no id of its own to find it by.
    EXPECT_TRUE(GetMenuState(more, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(GetMenuState(more, 11, MF_BYCOMMAND) & MF_GRAYED);
    // Takes the submenu with it.
    DestroyMenu(m);

    EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCEW(5999)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    std::vector<BYTE> cut = bytes;
    // Losing the last five bytes damages only the end of the template, yet the whole load must
    // fail; a menu made of the items before the cut would be wrong.
    cut.resize(cut.size() - 5);
    platform::RegisterResource(RT_MENU, 5998, cut);
    EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCEW(5998)), nullptr) << "a template cut short is refused";
}

}  // namespace

namespace {

// Dialog procedure that opens a menu from inside one of its own messages. It gets the test's
// variables through the WM_INITDIALOG parameter, an array holding the menu's address and then the
// result's address, and keeps them in statics because later messages do not carry them. They point
// into the test's stack frame, so they are valid only while the modal dialog runs. WM_USER + 5
// must not arrive before WM_INITDIALOG.
INT_PTR MenuOwningDialog(HWND dlg, UINT message, WPARAM, LPARAM lParam) {
    static HMENU* menuOut = nullptr;
    static BOOL* resultOut = nullptr;
    if (message == WM_INITDIALOG) {
        auto** slots = reinterpret_cast<void**>(lParam);
        menuOut = static_cast<HMENU*>(slots[0]);
        resultOut = static_cast<BOOL*>(slots[1]);
        return TRUE;
    }
    if (message == WM_USER + 5) {
        *resultOut = TrackPopupMenuEx(*menuOut, TPM_RETURNCMD, 20, 60, dlg, nullptr);
        return TRUE;
    }
    return FALSE;
}

TEST_F(MenuTest, ADialogClosedWhileItsMenuIsOpenLeavesNoWindowBehind) {
    const auto bytes = platform::DialogTemplateBuilder(WS_POPUP | WS_BORDER, 0, 0, 100, 60, u"With menu").Bytes();
    platform::RegisterResource(RT_DIALOG, 9100, bytes);
    // A value tracking would not return, so the 0 checked at the end shows that the call came back
    // and its result was stored.
    BOOL menuResult = -7;
    void* slots[2] = {&menu, &menuResult};
    // Posted, not sent: sending would run the menu's whole loop inside this step and would not
    // return until the menu had closed.
    Then([&] { PostMessageW(FindWindowW(u"#32770", nullptr), WM_USER + 5, 0, 0); });
    Then([&] {
        ASSERT_TRUE(OpenLevel(0)) << "the dialog's menu is open";
        // The dialog ends while its procedure is still inside TrackPopupMenuEx, so the menu has to
        // close first for the procedure, and then DialogBoxParamW, to return.
        EndDialog(FindWindowW(u"#32770", nullptr), 9);
    });
    EXPECT_EQ(
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(9100), owner, &MenuOwningDialog, reinterpret_cast<LPARAM>(slots)), 9);
    EXPECT_EQ(menuResult, 0);
    EXPECT_EQ(FindWindowW(u"#32768", nullptr), nullptr);
    EXPECT_EQ(FindWindowW(u"#32770", nullptr), nullptr);
}

}  // namespace
