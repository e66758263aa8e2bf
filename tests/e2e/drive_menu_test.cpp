// The drive menu and the bookmark dialogs end to end through the headless
// host: cards mounted B then A, the pane's drive highlighted and drawn in
// the current-drive colour, choosing by stylus and by keys, the bookmark
// editor's moves, deletes and renames reaching "recent.txt", adding a
// bookmark from the pane menu, and a bookmark whose folder is gone.
#include "karvo_run.h"
#include "support/dump_reader.h"

#include <platform/api.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using karvo_test::DumpOf;
using karvo_test::DumpRect;
using karvo_test::JsonValue;
using karvo_test::ScriptPoint;
using karvo_test::StateDump;
using Rect = DumpRect;

// One entry of a dumped window's "items" array. The same shape serves popup menu items, list view
// rows and the buttons of a dialog's menu bar, so one reader covers them all.
struct Item {
    std::string text;
    // The command number for a menu item. The scroll arrow rows of a tall menu have negative ids,
    // which is how the scrolling test tells them from real items.
    int id = 0;
    bool selected = false;
    // Left, top, right, bottom. The pixel loops treat right and bottom as exclusive.
    Rect rect{};
};

// A null window gives an empty list, so tests can look up a window and pass the result straight
// in. An empty result is also how they check that a menu has closed.
std::vector<Item> ItemsOf(const JsonValue* window) {
    std::vector<Item> out;
    if (!window) return out;
    for (const JsonValue& i : (*window)["items"].Elements())
        out.push_back({i["text"].Utf8(), static_cast<int>(i["id"].Int()), i["selected"].Bool(), i["rect"].Rect()});
    return out;
}

// The items of the first window of class `cls` in a dump.
std::vector<Item> ItemsOf(const std::string& json, const char* cls) { return ItemsOf(DumpOf(json).FindWindow(cls)); }

// Keeps the order of the dump, so comparing the result with a literal list checks which items are
// there and also where they stand.
std::vector<int> Ids(const std::vector<Item>& items) {
    std::vector<int> out;
    for (const Item& i : items) out.push_back(i.id);
    return out;
}

// The result points into `items`: the vector must outlive it, and must not be changed meanwhile.
// The first match wins and an absent id gives null, so a caller that dereferences at once needs an
// earlier check that the id is listed.
const Item* ItemWithId(const std::vector<Item>& items, int id) {
    for (const Item& i : items)
        if (i.id == id) return &i;
    return nullptr;
}

// "#32770" is the system's dialog window class. A message box has it too, so this is also true
// while a warning is showing.
bool DialogOpen(const std::string& json) { return DumpOf(json).FindWindow("#32770") != nullptr; }

// The open dialog's control `id` ("<none>" without one).
std::string ControlText(const std::string& json, int id) {
    // The parsed dump is kept in a local because the lookups below hand out pointers, which are
    // used until the text has been taken out as a string.
    const StateDump dump = DumpOf(json);
    const JsonValue* dialog = dump.FindWindow("#32770");
    const JsonValue* control = dialog ? karvo_test::FindControl(*dialog, id) : nullptr;
    return control ? (*control)["text"].Utf8() : "<none>";
}

// A missing dialog or control gives a rectangle of zeros instead of failing. Callers that go on to
// tap the point should first check that an edge is above 0.
Rect ControlRect(const std::string& json, int id) {
    const StateDump dump = DumpOf(json);
    const JsonValue* dialog = dump.FindWindow("#32770");
    const JsonValue* control = dialog ? karvo_test::FindControl(*dialog, id) : nullptr;
    return control ? (*control)["rect"].Rect() : Rect{};
}

// The rows of the open dialog's list view (the dump shows their first column).
std::vector<Item> Rows(const std::string& json) {
    // Control 1154 is the list view. Without a dialog or without that control the null pointer
    // goes on to ItemsOf, which turns it into an empty list.
    const StateDump dump = DumpOf(json);
    const JsonValue* dialog = dump.FindWindow("#32770");
    return ItemsOf(dialog ? karvo_test::FindControl(*dialog, 1154) : nullptr);
}

std::vector<std::string> ListTexts(const std::string& json) {
    std::vector<std::string> out;
    for (const Item& row : Rows(json)) out.push_back(row.text);
    return out;
}

// The path as the pane reports it, with its closing backslash: "\A\" for a card's root and "\" for
// the device's.
std::string PanePath(const std::string& json, size_t pane) { return DumpOf(json).Pane(pane)["path"].Utf8(); }

// A COLORREF holds red in its lowest byte, while the pixels of a shot are compared as 0xRRGGBB.
// RGB(0x12, 0x34, 0x56) is 0x00563412 as a COLORREF and becomes 0x123456 here. Without the swap
// only colours with equal red and blue would match.
uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Counts exact matches only, so a blended pixel at the edge of a letter does not count. The right
// and bottom edges are left out: {10, 20, 30, 40} visits 20 by 20 pixels. The rectangle has to lie
// inside the image.
int CountIn(const Image& image, const Rect& r, uint32_t colour) {
    int n = 0;
    for (int y = r[1]; y < r[3]; ++y)
        for (int x = r[0]; x < r[2]; ++x) n += image.At(x, y) == colour;
    return n;
}

std::string Centre(const Rect& r) { return ScriptPoint(r); }
// A point on a list row's name (the first column), near its left end.
std::string OnName(const Rect& r) { return std::to_string(r[0] + 16) + " " + std::to_string((r[1] + r[3]) / 2); }

// A test calls MakeDevice first, then writes a script, runs it and reads the dumps it left. The
// order matters: driveButton and headerText are empty until MakeDevice has measured a real window.
// Positions found in one run are tapped in a later one, which relies on both runs having the same
// layout.
class DriveMenuE2eTest : public ::testing::Test {
protected:
    // A device made by a first start, with the cards B and A (mounted in
    // that order), "My Documents", and pane 1 on `panePath`.
    void MakeDevice(const std::string& panePath, const std::string& recent = {}, const std::string& buttons = {}) {
        // The folder "x" on card B is there from the start because a test opens pane 1 inside it.
        // Making "cardB/x" makes "cardB" as well.
        for (const char* d : {"device", "cardB/x", "cardA"}) std::filesystem::create_directories(dir / d);
        dir.Write("first.txt", Dump("start.json") + "quit\n");
        const auto r = Run("first.txt");
        // The ASSERT macros compile only in a function returning void, so what is measured here is
        // left in members instead of being returned.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Pane 1's drive button, and a point of its header text right of it.
        const StateDump start = DumpOf(dir.Read("start.json"));
        const JsonValue* pane = start.FindWindow("PanelClass");
        ASSERT_NE(pane, nullptr);
        const JsonValue* button = karvo_test::FindControl(*pane, 2);
        ASSERT_NE(button, nullptr);
        const Rect drive = (*button)["rect"].Rect();
        // A complete piece of script with its own line ends and wait, so tests can join it between
        // other commands. headerText is only a point "x y" and needs a command such as "hold " in
        // front.
        driveButton = "tap " + ScriptPoint(drive) + "\nwait 100\n";
        // 60 pixels right of the button, at half its height. A button at {0, 20, 24, 40} gives "84
        // 30".
        headerText = std::to_string(drive[2] + 60) + " " + std::to_string((drive[1] + drive[3]) / 2);
        // "My Documents" is the folder that the menu's shell folder item leads to. "Keep" and
        // "Sub" are the targets of the bookmarks in the tests below.
        std::filesystem::create_directories(dir / "device/My Documents");
        std::filesystem::create_directories(dir / "device/Keep/Sub");
        // The settings are written between the runs, so the test's next start reads them.
        // `panePath` need not exist yet; it has to by the time the test calls Run.
        WriteSettings("config.ini", "file_pane_1_path = \"" + panePath + "\";\n");
        // Empty text writes nothing, which leaves the file as the first start left it. The same
        // holds for the buttons.
        if (!recent.empty()) WriteSettings("recent.txt", recent);
        if (!buttons.empty()) WriteSettings("buttons.ini", buttons);
    }
    void WriteSettings(const std::string& name, const std::string& text) const { dir.WriteSettings(name, text); }
    std::string ReadSettings(const std::string& name) const { return dir.ReadSettings(name); }
    // Each run gets the same device and card folders, so settings and files changed by one run are
    // found by the next. B is passed before A on purpose: the menu lists them the other way round,
    // which shows that it sorts.
    KarvoResult Run(const std::string& script) {
        return RunKarvo({"--headless", "--root", (dir / "device").string(), "--card", "B=" + (dir / "cardB").string(),
                         "--card", "A=" + (dir / "cardA").string(), "--script", (dir / script).string()});
    }
    // Returns a script line and dumps nothing itself. The file exists only after Run has carried
    // the script out, and is then read by the same name.
    std::string Dump(const char* name) const { return "dump " + (dir / name).string() + "\n"; }
    std::string Shot(const char* name) const { return "shot " + (dir / name).string() + "\n"; }

    // A tap on pane 1's drive button, at the left end of its header, and a
    // point of the header text.
    std::string driveButton, headerText;

    TempFolder dir;
};

TEST_F(DriveMenuE2eTest, CardsAreListedByPathTheCurrentOneHighlightedAndATappedCardOpens) {
    MakeDevice("\\B\\x\\");
    // The dump and the shot are taken one after the other with the menu open, so rectangles from
    // open.json can be used as pixel positions in open.png.
    dir.Write("look.txt", std::string("wait 300\n") + driveButton + Dump("open.json") + Shot("open.png") +
                              "key ESCAPE\nwait 100\n" + Dump("closed.json") + "quit\n");
    ASSERT_EQ(Run("look.txt").exitCode, 0);
    const std::string open = dir.Read("open.json");
    // "#32768" is the system's window class for popup menus.
    const std::vector<Item> items = ItemsOf(open, "#32768");
    // Enumerated B (115), A (116); listed A, B.
    ASSERT_EQ(Ids(items), (std::vector<int>{180, 116, 115, 181, 246}));
    EXPECT_EQ(items.back().text, "Edit bookmarks...");
    // Comparing both ways for every item also proves that nothing but card B is highlighted.
    for (const Item& i : items) EXPECT_EQ(i.selected, i.id == 115) << i.id << ": the pane is on card B";
    // Without bookmarks one separator, after the shell's folder: the only gap between items.
    for (size_t i = 1; i < items.size(); ++i) {
        // A separator is not among the dumped items, so it shows only as space between two
        // neighbours: above 0 after item 181, and not above 0 after the others.
        const int gap = items[i].rect[1] - items[i - 1].rect[3];
        EXPECT_EQ(gap > 0, items[i - 1].id == 181) << "between " << items[i - 1].id << " and " << items[i].id;
    }
    EXPECT_FALSE(DialogOpen(dir.Read("closed.json")));
    EXPECT_TRUE(ItemsOf(dir.Read("closed.json"), "#32768").empty()) << "Escape closes the menu";
    EXPECT_EQ(PanePath(dir.Read("closed.json"), 0), "\\B\\x\\");

    Image shot;
    ASSERT_TRUE(ReadPng(dir / "open.png", shot));
    // Dereferenced without a null check because the ASSERT on the ids above has already shown that
    // 115 and 180 are listed.
    const Item& b = *ItemWithId(items, 115);
    const Item& device = *ItemWithId(items, 180);
    const uint32_t current = Rgb(RGB(0xD2, 0x27, 0x27));
    // A lower bound, as the number of pixels in a name depends on the font. The zero count for My
    // Device below shows that the colour is not used for every name.
    EXPECT_GT(CountIn(shot, b.rect, current), 10) << "B's name in the current-drive colour";
    EXPECT_EQ(CountIn(shot, device.rect, current), 0);
    // One pixel in from the corner is background and not text, so it shows whether the row is
    // highlighted.
    EXPECT_EQ(shot.At(b.rect[0] + 1, b.rect[1] + 1), Rgb(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(shot.At(device.rect[0] + 1, device.rect[1] + 1), Rgb(GetSysColor(COLOR_MENU)));
    // The opposite corner, also one pixel in: right and bottom are exclusive, so the last pixel is
    // at -1 and the one inside it at -2.
    EXPECT_EQ(shot.At(device.rect[2] - 2, device.rect[3] - 2), Rgb(GetSysColor(COLOR_MENU)));

    // Tapping A opens its folder.
    dir.Write("tap.txt", std::string("wait 300\n") + driveButton + "tap " + Centre(ItemWithId(items, 116)->rect) +
                             "\nwait 100\n" + Dump("chosen.json") + "quit\n");
    ASSERT_EQ(Run("tap.txt").exitCode, 0);
    const std::string chosen = dir.Read("chosen.json");
    EXPECT_TRUE(ItemsOf(chosen, "#32768").empty());
    EXPECT_FALSE(DialogOpen(chosen)) << "a card's folder opens without a message";
    EXPECT_EQ(PanePath(chosen, 0), "\\A\\");
}

TEST_F(DriveMenuE2eTest, TheDriveListButtonOpensTheMenuOnMyDeviceAndKeysChooseTheShellFolder) {
    // 193 is 0xC1, the key code of APP1, which the script presses.
    MakeDevice("\\Keep\\", {}, "drive_list = 193;\n");
    dir.Write("script.txt", "wait 300\nkey APP1\nwait 100\n" + Dump("open.json") +
                                "key DOWN\nwait 50\nkey DOWN\nwait 50\nkey DOWN\nwait 50\nkey RETURN\nwait 100\n" +
                                Dump("chosen.json") + "quit\n");
    ASSERT_EQ(Run("script.txt").exitCode, 0);
    // The three DOWN keys start from the selected My Device: 180 to 116, 115 and then 181, the
    // shell's folder, which RETURN opens.
    const std::vector<Item> items = ItemsOf(dir.Read("open.json"), "#32768");
    ASSERT_EQ(Ids(items), (std::vector<int>{180, 116, 115, 181, 246}));
    EXPECT_TRUE(items[0].selected) << "a folder of the main volume: My Device";
    EXPECT_EQ(PanePath(dir.Read("chosen.json"), 0), "\\My Documents\\");
}

TEST_F(DriveMenuE2eTest, EditorMovesDeletesAndRenamesReachTheNextMenuAndRecentTxtAndCancelClosesLikeOk) {
    MakeDevice("\\",
               "recent_bookmark \"One\" \"\\B\\\";\nrecent_bookmark \"Two\" \"\\A\\\";\n"
               "recent_bookmark \"Three\" \"\\\";\n");
    // A first look at the editor for its rows and buttons.
    dir.Write("look.txt", std::string("wait 300\n") + driveButton + Dump("menu.json") +
                              "key UP\nwait 50\nkey RETURN\nwait 200\n" + Dump("editor.json") +
                              "key ESCAPE\nwait 100\nquit\n");
    // UP from My Device, the first item, wraps round to the last one, "Edit bookmarks...", so the
    // editor opens without its position being known.
    ASSERT_EQ(Run("look.txt").exitCode, 0);
    const std::vector<Item> menu = ItemsOf(dir.Read("menu.json"), "#32768");
    // The three bookmarks take 182, 183 and 184 in file order, between the shell's folder and the
    // edit command.
    EXPECT_EQ(Ids(menu), (std::vector<int>{180, 116, 115, 181, 182, 183, 184, 246}));
    const std::string editor = dir.Read("editor.json");
    ASSERT_TRUE(DialogOpen(editor)) << "Edit bookmarks... opens the editor";
    EXPECT_EQ(ControlText(editor, 1186), "Bookmarks:");
    EXPECT_EQ(ListTexts(editor), (std::vector<std::string>{"One", "Two", "Three"}));
    const std::vector<Item> rows = Rows(editor);
    ASSERT_EQ(rows.size(), 3u);
    const Rect up = ControlRect(editor, 1157), down = ControlRect(editor, 1159), del = ControlRect(editor, 1156);
    ASSERT_GT(up[2], 0);
    // The Cancel button belongs to the menu bar, a window of its own, and is found by its text.
    // `cancel` points into `bar`, which must stay alive until the script below is built.
    const std::vector<Item> bar = ItemsOf(editor, "menu_worker");
    const Item* cancel = nullptr;
    for (const Item& i : bar)
        if (i.text == "Cancel") cancel = &i;
    ASSERT_NE(cancel, nullptr) << "the editor's menu bar";

    const std::string tapUp = "tap " + Centre(up) + "\nwait 100\n";
    // The taps go to row positions from the first look, not to names. After the move the list is
    // Two, One, Three with Two selected; Delete leaves One, Three; so rows[1] is then "Three", and
    // that becomes "Uno". The waits of a second keep the two taps on the name from counting as a
    // double tap, and give the list view time to start editing, which it does only after the
    // double-click time has passed.
    dir.Write("script.txt", std::string("wait 300\n") + driveButton + "key UP\nwait 50\nkey RETURN\nwait 200\n" +
                                // Up on the first row and Down on the last change nothing.
                                "tap " + Centre(rows[0].rect) + "\nwait 100\n" + tapUp + Dump("first_up.json") +
                                "tap " + Centre(rows[2].rect) + "\nwait 100\ntap " + Centre(down) + "\nwait 100\n" +
                                // The second row up: it trades places with the first and stays selected.
                                "tap " + Centre(rows[1].rect) + "\nwait 100\n" + tapUp + Dump("moved.json") + "tap " +
                                Centre(del) + "\nwait 100\n" + Dump("deleted.json") +
                                // A second tap on the selected row's name edits it in place.
                                "tap " + OnName(rows[1].rect) + "\nwait 1000\ntap " + OnName(rows[1].rect) +
                                "\nwait 1000\n" + "type Uno\nkey RETURN\nwait 100\n" + Dump("renamed.json") + "tap " +
                                Centre(cancel->rect) + "\nwait 200\n" + Dump("closed.json") + driveButton +
                                Dump("again.json") + "key ESCAPE\nwait 100\nquit\n");
    const auto r = Run("script.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ListTexts(dir.Read("first_up.json")), (std::vector<std::string>{"One", "Two", "Three"}));
    const std::string moved = dir.Read("moved.json");
    EXPECT_EQ(ListTexts(moved), (std::vector<std::string>{"Two", "One", "Three"}))
        << "Down on the last row changed nothing, the second row went up";
    const std::vector<Item> movedRows = Rows(moved);
    ASSERT_EQ(movedRows.size(), 3u);
    EXPECT_TRUE(movedRows[0].selected) << "the moved row stays selected";
    EXPECT_EQ(ListTexts(dir.Read("deleted.json")), (std::vector<std::string>{"One", "Three"})) << "Delete asks nothing";
    EXPECT_EQ(ListTexts(dir.Read("renamed.json")), (std::vector<std::string>{"One", "Uno"}));
    EXPECT_FALSE(DialogOpen(dir.Read("closed.json"))) << "Cancel closes the editor";
    EXPECT_EQ(PanePath(dir.Read("closed.json"), 0), "\\");
    // Command numbers follow the position in the list: with one bookmark deleted, 182 and 183 are
    // in use and 184 is gone.
    EXPECT_EQ(Ids(ItemsOf(dir.Read("again.json"), "#32768")), (std::vector<int>{180, 116, 115, 181, 182, 183, 246}));

    // The edits are in the file although the editor was left by Cancel. The searched text runs
    // from the heading to the blank line after the last entry, so it also proves that no other
    // bookmark stands between them.
    const std::string recent = ReadSettings("recent.txt");
    EXPECT_NE(recent.find("# Bookmarks:\nrecent_bookmark \"One\" \"\\B\\\";\nrecent_bookmark \"Uno\" \"\\\";\n\n"),
              std::string::npos)
        << recent;
    EXPECT_EQ(recent.find("Two"), std::string::npos);
}

TEST_F(DriveMenuE2eTest, AddBookmarkProposesTheFolderNameAndAGoneBookmarkOpensTheNearestFolderAndSaysSo) {
    // Neither "Deeper" nor its parent "Gone" exists on the device, so the nearest folder upwards
    // is "\Keep\".
    MakeDevice("\\Keep\\Sub\\", "recent_bookmark \"Gone\" \"\\Keep\\Gone\\Deeper\\\";\n");
    // The pane menu from a hold on the header text; its first item is "Add bookmark...".
    dir.Write("script.txt",
              "wait 300\nhold " + headerText + "\nwait 100\n" + Dump("pane_menu.json") +
                  "key DOWN\nwait 50\nkey RETURN\nwait 100\n" + Dump("add.json") + "key RETURN\nwait 100\n" +
                  Dump("added.json") + driveButton + Dump("menu.json") +
                  // The first bookmark: down from My Device past A, B and My Documents.
                  "key DOWN\nwait 50\nkey DOWN\nwait 50\nkey DOWN\nwait 50\nkey DOWN\nwait 50\nkey RETURN\nwait 100\n" +
                  Dump("gone.json") + "key RETURN\nwait 100\n" + Dump("after.json") + "quit\n");
    const auto r = Run("script.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(ItemsOf(dir.Read("pane_menu.json"), "#32768").front().text, "Add bookmark...");
    const std::string add = dir.Read("add.json");
    ASSERT_TRUE(DialogOpen(add));
    EXPECT_EQ(ControlText(add, 1186), "Add a bookmark for:");
    EXPECT_EQ(ControlText(add, 1153), "\\Keep\\Sub\\");
    EXPECT_EQ(ControlText(add, 1125), "Sub") << "the folder's own name";
    EXPECT_FALSE(DialogOpen(dir.Read("added.json")));

    // The new bookmark goes after the existing one: "Gone" is 182 and "Sub" is 183.
    EXPECT_EQ(Ids(ItemsOf(dir.Read("menu.json"), "#32768")), (std::vector<int>{180, 116, 115, 181, 182, 183, 246}));
    const std::string gone = dir.Read("gone.json");
    ASSERT_TRUE(DialogOpen(gone)) << "a message box";
    EXPECT_EQ(ControlText(gone, 1186), "Warning");
    EXPECT_NE(ControlText(gone, 1192).find("\\Keep\\Gone\\Deeper\\"), std::string::npos);
    EXPECT_NE(ControlText(gone, 1192).find("Showing \\Keep\\ instead"), std::string::npos);
    EXPECT_EQ(PanePath(dir.Read("after.json"), 0), "\\Keep\\");

    // Opening a bookmark whose folder is missing does not remove it; it is still written, ahead of
    // the new one.
    const std::string recent = ReadSettings("recent.txt");
    EXPECT_NE(recent.find("recent_bookmark \"Gone\" \"\\Keep\\Gone\\Deeper\\\";\n"
                          "recent_bookmark \"Sub\" \"\\Keep\\Sub\\\";\n"),
              std::string::npos)
        << recent;
}

// A bookmark that recent.txt has no room for is not added, and the user is
// told so rather than left to find it missing.
TEST_F(DriveMenuE2eTest, ABookmarkThatDoesNotFitIsRefusedWithAMessage) {
    // 222 bookmarks of 229 units each leave less room than the new one's 270.
    std::string recent;
    // An entry is 17 units up to the name, 200 of name, 3 between the quoted parts, 6 of path and
    // 3 to close: 229, or 50838 for all 222. The new one has 120 of name and 127 of path, so 17 +
    // 120 + 3 + 127 + 3 = 270. Changing any of these lengths changes whether it fits.
    for (int i = 0; i < 222; ++i) {
        // Pads the number to three digits so that all entries have the same length: 7 gives "1007"
        // and then "007".
        const std::string n = std::to_string(1000 + i).substr(1);
        recent += "recent_bookmark \"" + std::string(197, 'N') + n + "\" \"\\Keep\\\";\n";
    }
    const std::string folder(120, 'F');
    MakeDevice("\\Keep\\" + folder + "\\", recent);
    // Has to be made before Run, as pane 1 is set to start in it.
    std::filesystem::create_directories(dir / "device/Keep" / folder);
    dir.Write("script.txt", "wait 300\nhold " + headerText + "\nwait 100\nkey DOWN\nwait 50\nkey RETURN\nwait 100\n" +
                                Dump("add.json") + "key RETURN\nwait 100\n" + Dump("full.json") +
                                "key RETURN\nwait 100\n" + Dump("after.json") + "quit\n");
    const auto r = Run("script.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The proposed name must be the whole folder name; a shortened one would make the entry
    // smaller than the 270 units counted on.
    ASSERT_EQ(ControlText(dir.Read("add.json"), 1125), folder);
    const std::string full = dir.Read("full.json");
    ASSERT_TRUE(DialogOpen(full)) << "a message box";
    EXPECT_NE(ControlText(full, 1192).find("There is no room for another bookmark."), std::string::npos)
        << ControlText(full, 1192);
    // Neither the message nor the dialog for adding a bookmark is left open.
    EXPECT_FALSE(DialogOpen(dir.Read("after.json")));
    const std::string saved = ReadSettings("recent.txt");
    // "221" ends the name of the last old bookmark, the first to suffer if the end of the list
    // were cut off.
    EXPECT_NE(saved.find(std::string(197, 'N') + "221"), std::string::npos) << "the old bookmarks stay";
    EXPECT_EQ(saved.find(folder), std::string::npos) << "the new one is not written";
}

// Seventy bookmarks and a name of a hundred characters: the menu stays on
// the screen, scrolls with its arrow rows, and every item, "Edit
// bookmarks..." and the last bookmark included, is reached by taps alone.
TEST_F(DriveMenuE2eTest, SeventyBookmarksScrollAndALongNameKeepsTheMenuOnTheScreen) {
    // With the long name first, "Mark 62" is the 64th bookmark and gets command 182 + 63 = 245,
    // the last one there is. It alone leads to "\Keep\Sub\", so the pane's path at the end proves
    // that this very item was chosen.
    std::string recent = "recent_bookmark \"" + std::string(100, 'L') + "\" \"\\Keep\\\";\n";
    for (int i = 0; i < 70; ++i)
        recent += "recent_bookmark \"Mark " + std::to_string(i) + "\" \"" + (i == 62 ? "\\Keep\\Sub\\" : "\\Keep\\") +
                  "\";\n";
    MakeDevice("\\", recent);
    dir.Write("first.txt", std::string("wait 300\n") + driveButton + Dump("m0.json") + "key ESCAPE\nwait 100\nquit\n");
    ASSERT_EQ(Run("first.txt").exitCode, 0);
    const StateDump first = DumpOf(dir.Read("m0.json"));
    const JsonValue* menu = first.FindWindow("#32768");
    ASSERT_NE(menu, nullptr);
    // Kept as the frame for every later page: scrolling is expected to move the items and not the
    // menu itself.
    const Rect box = (*menu)["rect"].Rect();
    EXPECT_GE(box[0], 0);
    EXPECT_GE(box[1], 0);
    EXPECT_LE(box[2], 240) << "never wider than the screen";
    EXPECT_LE(box[3], 320) << "never taller than the screen";
    const std::vector<Item> items = ItemsOf(menu);
    // -2 is the arrow row that scrolls down. `down` points into `items`, and its rectangle is
    // tapped in both later runs.
    const Item* down = ItemWithId(items, -2);
    ASSERT_NE(down, nullptr) << "a menu taller than the screen has arrow rows";
    // The commands 182 to 245 hold the first 64 bookmarks: the long name and "Mark 0" to "Mark 62".
    ASSERT_EQ(items.size(), 1u + 2u + 1u + 64u + 1u + 2u) << "device, two cards, shell folder, bookmarks, edit, arrows";

    // Page down with the arrow, a dump after each tap.
    std::string pages = std::string("wait 300\n") + driveButton;
    // An upper limit, not the exact number needed. If 12 taps did not reach the end of the menu,
    // the comparison of `seen` and `all` would fail.
    constexpr int kTaps = 12;
    for (int tap = 1; tap <= kTaps; ++tap)
        pages += "tap " + Centre(down->rect) + "\nwait 50\n" + Dump(("m" + std::to_string(tap) + ".json").c_str());
    dir.Write("pages.txt", pages + "key ESCAPE\nwait 100\nquit\n");
    ASSERT_EQ(Run("pages.txt").exitCode, 0);
    std::set<int> seen;
    // The fewest taps after which each item shows, with its rectangle on that page; -1 means not
    // seen yet.
    int editTaps = -1, lastMarkTaps = -1;
    Rect editRect{}, lastMarkRect{};
    // Page 0 is the dump of the first run, taken before any tap.
    for (int tap = 0; tap <= kTaps; ++tap) {
        const StateDump dump = DumpOf(dir.Read("m" + std::to_string(tap) + ".json"));
        for (const Item& i : ItemsOf(dump.FindWindow("#32768"))) {
            // Items scrolled out of view are still in the dump but have an empty rectangle; the
            // arrow rows have negative ids. Neither counts as seen.
            if (i.rect[2] <= i.rect[0] || i.id < 0) continue;
            EXPECT_TRUE(i.rect[0] >= box[0] && i.rect[2] <= box[2] && i.rect[1] >= box[1] && i.rect[3] <= box[3])
                << "item " << i.id << " inside the menu";
            // An item overlapping the arrow row could not be tapped reliably, as the tap might
            // scroll the menu instead.
            EXPECT_TRUE(i.rect[1] >= down->rect[3] || i.rect[3] <= down->rect[1]) << "clear of the arrow row";
            seen.insert(i.id);
            // The comma joins both assignments under the one `if`, so the count and the rectangle
            // come from the same page.
            if (i.id == 246 && editTaps < 0) editTaps = tap, editRect = i.rect;
            if (i.id == 245 && lastMarkTaps < 0) lastMarkTaps = tap, lastMarkRect = i.rect;
        }
    }
    // The full set comes from the first dump, which lists hidden items too: 1 + 2 + 1 + 64 + 1 =
    // 69 ids without the arrows.
    std::set<int> all;
    for (const Item& i : items)
        if (i.id >= 0) all.insert(i.id);
    EXPECT_EQ(seen, all) << "every item shows at some scroll position";
    // At least 1 rules out both -1, never shown, and 0, visible without scrolling.
    ASSERT_GE(editTaps, 1) << "\"Edit bookmarks...\" is below the first screen and reached by scrolling";
    ASSERT_GE(lastMarkTaps, 1);

    // Repeats the taps and waits of the paging run, so that the menu stands at the page on which
    // the rectangle was recorded. It counts from a newly opened menu, so driveButton has to come
    // before it each time.
    const auto taps = [&](int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += "tap " + Centre(down->rect) + "\nwait 50\n";
        return t;
    };
    dir.Write("edit.txt", std::string("wait 300\n") + driveButton + taps(editTaps) + "tap " + Centre(editRect) +
                              "\nwait 200\n" + Dump("editor.json") + "key ESCAPE\nwait 100\n" + driveButton +
                              taps(lastMarkTaps) + "tap " + Centre(lastMarkRect) + "\nwait 200\n" +
                              Dump("chosen.json") + "quit\n");
    ASSERT_EQ(Run("edit.txt").exitCode, 0);
    EXPECT_EQ(ControlText(dir.Read("editor.json"), 1186), "Bookmarks:") << "the editor opens";
    EXPECT_EQ(PanePath(dir.Read("chosen.json"), 0), "\\Keep\\Sub\\") << "the last bookmark opens its folder";
}

}  // namespace
