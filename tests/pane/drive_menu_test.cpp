// The drive list and its menu in-process on a temporary device with real
// storage cards: order and commands, the current drive, the separators,
// long names, a failing free-space query, and the owner-drawn items to the
// pixel.
#include "view_fixture.h"

#include "pane/drive_menu.h"
#include "settings/settings_vars.h"
#include "support/temp_device.h"
#include "ui/dialog_frame.h"

#include <platform/device_setup.h>

#include <vector>

namespace {

using karvo_test::TempDevice;
using karvo_test::Utf8;

// Sets up two cards whose enumeration order differs from their order by path, so a test can tell
// which of the two a result follows.
class DriveMenuTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Enumerated B first, then A.
        device.AddCard(u"B");
        device.AddCard(u"A");
        device.MakeHostDir("My Documents");
        // The list is filled from the cards present at this moment, so this comes after both
        // AddCard calls. A test that adds another card has to call it again.
        cards.RebuildStorageCards();
    }
    void TearDown() override {
        // Drops a fault that a test injected but did not use up, so it cannot strike in a later
        // test.
        platform::ClearFaults();
        ViewTest::TearDown();
    }

    std::vector<int> Commands() const {
        std::vector<int> out;
        for (const DriveEntry& e : list.entries) out.push_back(e.command);
        return out;
    }
    // The ids of the menu's items in order, 179 for each separator.
    static std::vector<int> MenuIds(HMENU menu) {
        std::vector<int> out;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) out.push_back(static_cast<int>(GetMenuItemID(menu, i)));
        return out;
    }
    // Looks the item up by command, not by position. The structure starts zeroed, so a failed
    // query gives a state of 0.
    static UINT State(HMENU menu, int command) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE;
        GetMenuItemInfoW(menu, static_cast<UINT>(command), FALSE, &info);
        return info.fState;
    }

    // Declared first and therefore destroyed last, after the lists that were built from it.
    TempDevice device;
    StorageCardList_c cards;
    RecentLists_c bookmarks;
    DriveList list;
};

// Commands and positions are independent. B was enumerated first and has 115, A has 116, yet A is
// listed before B. My Device has 180, the shell folder 181, and bookmarks count up from 182 in the
// order they were added.
TEST_F(DriveMenuTest, CardsAreListedByPathWithTheirEnumerationCommandsThenTheShellFolderAndBookmarks) {
    bookmarks.AddBookmark(u"Work", u"\\B\\work\\");
    bookmarks.AddBookmark(u"\\Odd\\", u"\\x");
    list.Build(cards, &bookmarks);
    EXPECT_EQ(Commands(), (std::vector<int>{180, 116, 115, 181, 182, 183}));
    ASSERT_EQ(list.entries.size(), 6u);
    EXPECT_EQ(list.entries[0].path, u"\\");
    EXPECT_EQ(list.entries[0].name, u"My Device");
    // A card's path is its bare name, without backslashes, unlike the paths of the other entries.
    EXPECT_EQ(list.entries[1].path, u"A");
    EXPECT_EQ(list.entries[1].name, u"A");
    EXPECT_EQ(list.entries[3].path, u"\\My Documents");
    EXPECT_EQ(list.entries[3].name, u"My Documents");
    EXPECT_EQ(list.entries[4].name, u"Work");
    EXPECT_EQ(list.entries[4].path, u"\\B\\work\\");
    EXPECT_EQ(list.entries[5].name, u"\\Odd\\") << "a bookmark's name is shown as given";
    // The device and the two cards are the entries with free space. The shell folder and the
    // bookmarks after them carry no such text.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(list.entries[i].showsFreeSpace) << i;
        EXPECT_NE(list.entries[i].freeSpaceText.find(u" of "), std::u16string::npos) << i;
        EXPECT_NE(list.entries[i].icon, -1) << i;
    }
    for (size_t i = 3; i < 6; ++i) {
        EXPECT_FALSE(list.entries[i].showsFreeSpace) << i;
        EXPECT_TRUE(list.entries[i].freeSpaceText.empty()) << i;
    }

    // A null bookmark list leaves the bookmarks out. Build replaces the old entries, so the two
    // from the first call must be gone.
    list.Build(cards, nullptr);
    EXPECT_EQ(Commands(), (std::vector<int>{180, 116, 115, 181})) << "rebuilt from nothing";
}

// The two bookmarks are decoys: one leads to the shell folder and the other to card B, and neither
// may be chosen. Missing and doubled backslashes do not matter, but case does, so a lower-case b
// falls back to My Device.
TEST_F(DriveMenuTest, CurrentEntryIsTheCardThePathLiesOnElseMyDevice) {
    bookmarks.AddBookmark(u"Docs", u"\\My Documents\\");
    bookmarks.AddBookmark(u"B too", u"B");
    list.Build(cards, &bookmarks);
    const struct {
        const char16_t* path;
        int command;
    } cases[] = {
        {u"\\", 180},
        {u"\\B\\", 115},
        {u"\\A\\deep\\er\\", 116},
        {u"A", 116},
        {u"\\\\B\\\\x\\", 115},
        {u"\\b\\", 180},
        {u"\\Program Files\\", 180},
        // The shell's folder and the bookmarks are never current.
        {u"\\My Documents\\", 180},
    };
    for (const auto& c : cases) {
        list.FindCurrent(c.path);
        // The current entry is kept as an index into entries, not as a command, so a later Build
        // can make it out of date.
        EXPECT_EQ(list.entries[static_cast<size_t>(list.current)].command, c.command) << Utf8(c.path);
    }
}

TEST_F(DriveMenuTest, MenuHasOneSeparatorWithoutBookmarksAndTwoWithThemAndOpensOnTheCurrentDrive) {
    list.Build(cards, nullptr);
    // FindCurrent comes before BuildMenu, because the menu takes its highlight from the current
    // entry.
    list.FindCurrent(u"\\B\\sub\\");
    HMENU menu = list.BuildMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuIds(menu), (std::vector<int>{180, 116, 115, 181, 179, 246}));
    EXPECT_TRUE(State(menu, 115) & MFS_HILITE);
    EXPECT_FALSE(State(menu, 180) & MFS_HILITE);
    EXPECT_TRUE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_OWNERDRAW);
    // Position 5 is the item with command 246, behind the four entries and the separator at
    // position 4.
    EXPECT_FALSE(GetMenuState(menu, 5, MF_BYPOSITION) & MF_OWNERDRAW) << "Edit bookmarks... is a text item";
    MENUITEMINFOW data{};
    data.cbSize = sizeof data;
    data.fMask = MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 115, FALSE, &data));
    // B stands behind My Device and A, at index 2. With this number the code that measures and
    // draws an item can find its entry.
    EXPECT_EQ(data.dwItemData, 2u) << "the item data is the entry's position";

    bookmarks.AddBookmark(u"W", u"\\B\\");
    list.Build(cards, &bookmarks);
    list.FindCurrent(u"\\");
    menu = list.BuildMenu();
    // The bookmarks get a group of their own, with a separator before and after it. Without
    // bookmarks the group and its second separator are left out.
    EXPECT_EQ(MenuIds(menu), (std::vector<int>{180, 116, 115, 181, 179, 182, 179, 246}));
    EXPECT_TRUE(State(menu, 180) & MFS_HILITE);
    EXPECT_FALSE(State(menu, 182) & MFS_HILITE) << "a bookmark on the card is not current";
}

// A long name is cut to "..." and its last 60 characters, 63 in all. The path must stay complete,
// as a shortened one would lead nowhere.
TEST_F(DriveMenuTest, LongNamesAreShortenedForDisplayAndKeptWholeForNavigation) {
    const std::u16string longName(80, u'n');
    const std::u16string longPath = u"\\" + std::u16string(300, u'p') + u"\\";
    bookmarks.AddBookmark(longName, longPath);
    device.AddCard(std::u16string(70, u'c'));
    cards.RebuildStorageCards();
    list.Build(cards, &bookmarks);
    ASSERT_EQ(list.entries.size(), 6u);
    // The new card is enumerated third and so gets 117. By path its lower-case name sorts after A
    // and B, which puts it at index 3, before the shell folder.
    const DriveEntry& card = list.entries[3];
    EXPECT_EQ(card.command, 117);
    EXPECT_EQ(card.path, std::u16string(70, u'c'));
    EXPECT_EQ(card.name, u"..." + std::u16string(60, u'c'));
    const DriveEntry& mark = list.entries[5];
    EXPECT_EQ(mark.name, u"..." + std::u16string(60, u'n'));
    EXPECT_EQ(mark.path, longPath);
}

TEST_F(DriveMenuTest, AFailingFreeSpaceQueryShowsNoFreeSpaceText) {
    // Set before Build, which makes the queries: the first is for My Device, and the cards follow
    // in enumeration order.
    platform::InjectFault("GetDiskFreeSpaceExW", 2, ERROR_NOT_READY);
    list.Build(cards, nullptr);
    // Measure stores the text sizes in the entries. It has to run after Build and before
    // MeasureDriveItem, which adds those sizes up.
    list.Measure(resources.MemoryDc());
    ASSERT_EQ(list.entries.size(), 4u);
    // The second query is the first card enumerated (B), listed third.
    EXPECT_TRUE(list.entries[2].freeSpaceText.empty());
    EXPECT_EQ(list.entries[2].freeSpaceSize.cx, 0);
    EXPECT_FALSE(list.entries[1].freeSpaceText.empty());
    EXPECT_GT(list.entries[1].freeSpaceSize.cx, 0);
    UINT width = 0, height = 0;
    ASSERT_TRUE(MeasureDriveItem(list, 115, 2, width, height));
    // The width of the free space drops out of the sum, but the fixed gap of 5 pixels stays.
    EXPECT_EQ(static_cast<int>(width), GetSystemMetrics(SM_CXSMICON) + list.entries[2].nameSize.cx + 5);
}

TEST_F(DriveMenuTest, MeasureGivesIconNameAndFreeSpaceWidthsAndTheTallestHeight) {
    list.Build(cards, nullptr);
    list.Measure(resources.MemoryDc());
    const DriveEntry& e = list.entries[0];
    EXPECT_GT(e.nameSize.cx, 0);
    EXPECT_GT(e.freeSpaceSize.cx, 0);
    UINT width = 0, height = 0;
    ASSERT_TRUE(MeasureDriveItem(list, 180, 0, width, height));
    // The gaps add up to 5 pixels at this resolution, on top of the icon, the name and the free
    // space.
    EXPECT_EQ(static_cast<int>(width), GetSystemMetrics(SM_CXSMICON) + e.nameSize.cx + e.freeSpaceSize.cx + 5);
    EXPECT_EQ(static_cast<int>(height), std::max({GetSystemMetrics(SM_CYSMICON), static_cast<int>(e.nameSize.cy),
                                                  static_cast<int>(e.freeSpaceSize.cy)}));
    // Command and position are both checked: 246 is in the menu but is no entry, and position 9 is
    // past the last of the four entries.
    EXPECT_FALSE(MeasureDriveItem(list, 246, 0, width, height)) << "not an entry";
    EXPECT_FALSE(MeasureDriveItem(list, 180, 9, width, height)) << "no such entry";
}

TEST_F(DriveMenuTest, OnAHighResolutionScreenTheBuiltInGapsDouble) {
    // Switched before Build and Measure, so that the sizes are taken for the new screen.
    UseScreen(480, 640);
    list.Build(cards, nullptr);
    list.Measure(resources.MemoryDc());
    const DriveEntry& e = list.entries[0];
    UINT width = 0, height = 0;
    ASSERT_TRUE(MeasureDriveItem(list, 180, 0, width, height));
    // The gaps grow from 5 to 10 pixels, and the margin before the icon from 2 to 4.
    EXPECT_EQ(static_cast<int>(width), GetSystemMetrics(SM_CXSMICON) + e.nameSize.cx + e.freeSpaceSize.cx + 10);
    Canvas canvas(400, 40);
    DrawDriveItem(list, 0, canvas.dc(), RECT{0, 0, 400, 40}, 0, false);
    const COLORREF menu = GetSysColor(COLOR_MENU);
    EXPECT_TRUE(Empty(canvas.InkOtherThan(menu, RECT{0, 0, 4, 40}))) << "the icon starts 4 pixels in";
    EXPECT_FALSE(Empty(canvas.InkOtherThan(menu, RECT{4, 0, 4 + GetSystemMetrics(SM_CXSMICON), 40})));
}

// Draws entry `index` in a canvas as the menu would, its item 200 x 18 at (0, 0).
class DriveItemPixelsTest : public DriveMenuTest {
protected:
    // The canvas is exactly as large as the item, so its edges are the item's edges and its last
    // column is 199.
    std::unique_ptr<Canvas> Drawn(size_t index, UINT state, bool current) {
        auto canvas = std::make_unique<Canvas>(200, 18);
        DrawDriveItem(list, index, canvas->dc(), item, state, current);
        return canvas;
    }
    const RECT item{0, 0, 200, 18};
};

TEST_F(DriveItemPixelsTest, BackgroundNameColourFreeSpaceAndIconFollowTheItemsState) {
    list.Build(cards, nullptr);
    list.Measure(resources.MemoryDc());
    const COLORREF current = RGB(0xD2, 0x27, 0x27);
    // The cases below compare with this fixed value, so a changed setting has to stop the test
    // here.
    ASSERT_EQ(static_cast<COLORREF>(colors::drive_menu_current), current);
    const COLORREF menu = GetSysColor(COLOR_MENU), highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF menuText = GetSysColor(COLOR_MENUTEXT), highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const int icon = GetSystemMetrics(SM_CXSMICON);
    // The name starts behind a margin of 2, the icon and another gap of 2. The free space ends at
    // the item's right edge, so its area is counted back from 200.
    const RECT nameArea{2 + icon + 2, 0, 2 + icon + 2 + list.entries[0].nameSize.cx, 18};
    const RECT freeArea{200 - list.entries[0].freeSpaceSize.cx, 0, 200, 18};

    const struct {
        const char* what;
        UINT state;
        bool current;
        COLORREF back, name, free;
    } cases[] = {
        {"plain", 0, false, menu, menuText, menuText},
        {"selected", ODS_SELECTED, false, highlight, highlightText, highlightText},
        {"current", 0, true, menu, current, menuText},
        {"current and selected", ODS_SELECTED, true, highlight, current, highlightText},
        // Selected means the selected state alone.
        {"selected and checked", ODS_SELECTED | ODS_CHECKED, false, menu, menuText, menuText},
    };
    // The two flags act separately: selection sets the background and the free-space colour, while
    // being current sets the colour of the name and keeps it even when the item is selected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto canvas = Drawn(0, c.state, c.current);
        EXPECT_EQ(canvas->At(0, 0), c.back);
        EXPECT_EQ(canvas->At(1, 17), c.back);
        EXPECT_EQ(canvas->At(199, 17), c.back);
        // Nothing left of the icon, which starts 2 pixels in.
        EXPECT_TRUE(Empty(canvas->InkOtherThan(c.back, RECT{0, 0, 2, 18})));
        EXPECT_FALSE(Empty(canvas->InkOtherThan(c.back, RECT{2, 0, 2 + icon, 18}))) << "the icon";
        // The name, left-aligned after the icon, vertically centred.
        const RECT name = canvas->InkOf(c.name, nameArea);
        ASSERT_FALSE(Empty(name));
        EXPECT_LE(name.left, nameArea.left + 2);
        // The middle of the 18-pixel item is 9. The slack is needed because the ink of a name
        // rarely fills its line evenly above and below.
        EXPECT_NEAR((name.top + name.bottom) / 2.0, 9.0, 2.0);
        // When both texts have the same colour, the free space itself would be counted as name
        // pixels, so the check is made just for the current rows.
        if (c.name != c.free) {
            EXPECT_EQ(canvas->CountOf(c.name, freeArea), 0) << "the free space is never current";
        }
        // The free space, right-aligned in the item, in the system colour
        // (its grey levels around the full colour).
        EXPECT_GT(canvas->CountOf(c.free, freeArea), 0);
        const RECT free = canvas->InkOtherThan(c.back, freeArea);
        EXPECT_GE(free.right, 200 - 2);
        EXPECT_LE(free.left, freeArea.left + 2);
    }
}

TEST_F(DriveItemPixelsTest, ANameOf136PixelsOrMoreIsShortenedFromTheFrontToTheItem) {
    // 40 characters are fewer than the 60 that Build keeps, so the name arrives whole and the
    // shortening seen here is done while drawing.
    bookmarks.AddBookmark(std::u16string(40, u'W'), u"\\");
    list.Build(cards, &bookmarks);
    list.Measure(resources.MemoryDc());
    // This reference ends with the next Build, so the second half of the test reads entries.back()
    // again.
    const DriveEntry& e = list.entries.back();
    ASSERT_GE(e.nameSize.cx, 136);
    const auto canvas = Drawn(list.entries.size() - 1, 0, false);
    const COLORREF text = GetSysColor(COLOR_MENUTEXT);
    const int icon = GetSystemMetrics(SM_CXSMICON);
    // A bookmark has no free-space text, so all text ink to the right of the icon belongs to the
    // name.
    const RECT ink = canvas->InkOf(text, RECT{2 + icon + 2, 0, 200, 18});
    ASSERT_FALSE(Empty(ink));
    EXPECT_LE(ink.right, 200) << "within the item";
    // The "..." comes first: three dots low on one row at the left of the name.
    SIZE dotsSize{};
    // The dots are measured in the bold dialog font. The old font is put back afterwards because
    // Measure uses the same device context again below.
    const HGDIOBJ old = SelectObject(resources.MemoryDc(), BoldDialogFont());
    GetTextExtentPoint32W(resources.MemoryDc(), u"...", 3, &dotsSize);
    SelectObject(resources.MemoryDc(), old);
    // The strip ends one pixel short of the dots' width to keep the first W out. Ink at most 3
    // pixels high that starts below row 6 can be dots but not a letter.
    const RECT dots = canvas->InkOtherThan(GetSysColor(COLOR_MENU), RECT{ink.left, 0, ink.left + dotsSize.cx - 1, 18});
    EXPECT_LE(dots.bottom - dots.top, 3) << "dots, not the top of a W";
    EXPECT_GT(dots.top, 6) << "on the base line";

    // Narrower names are drawn whole: a short bookmark's ink spans its measure.
    RecentLists_c shortOne;
    shortOne.AddBookmark(u"WW", u"\\");
    list.Build(cards, &shortOne);
    list.Measure(resources.MemoryDc());
    const auto whole = Drawn(list.entries.size() - 1, 0, false);
    const RECT shortInk = whole->InkOf(text, RECT{2 + icon + 2, 0, 200, 18});
    // Ink as wide as the measured name means that nothing was cut. The 2 pixels of slack cover the
    // blank margins of the glyphs.
    EXPECT_NEAR(shortInk.right - shortInk.left, list.entries.back().nameSize.cx, 2);
}

// A folder that exists is returned as it is; otherwise the path is shortened level by level, with
// the root as the last resort. A file of the right name does not count as a folder.
TEST_F(DriveMenuTest, NearestExistingFolderClimbsToAFolderThatExists) {
    device.MakeHostDir("Keep/Sub");
    device.WriteHostFile("Keep/file", "x");
    const struct {
        const char16_t* path;
        const char16_t* nearest;
    } cases[] = {
        {u"\\Keep\\Sub\\", u"\\Keep\\Sub\\"},
        {u"\\Keep\\Gone\\Deeper\\", u"\\Keep\\"},
        {u"\\Keep\\file\\", u"\\Keep\\"},
        {u"\\Gone", u"\\"},
        {u"\\", u"\\"},
        {u"B\\x", u"\\B\\"},
    };
    // In the last case a path without a leading backslash gains one: B\x does not exist, so the
    // climb ends at the card's own folder, \B\.
    for (const auto& c : cases) EXPECT_EQ(NearestExistingFolder(c.path), c.nearest) << Utf8(c.path);
}

}  // namespace
