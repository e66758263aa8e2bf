// The Buttons page end to end: a key assigned by pressing it in the
// key-capture box, the question about a key another action holds (Yes and
// No), Clear, and the keys the program keeps: what "buttons.ini" holds at
// exit and what the buttons do afterwards.
#include "options_fixture.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace options_e2e;

constexpr int kButtonsPage = 4;
constexpr int kBoxText = 1192, kBoxHeader = 1186;

class OptionsButtonsE2eTest : public OptionsE2eTest {
protected:
    // Selects row `row` of the action list: the first row tapped, then the
    // direction pad down (the list has the focus, so the keys move in it).
    std::string SelectRow(int row) const {
        std::string s = TapRow(0);
        for (int i = 0; i < row; ++i) s += Key("DOWN");
        return s;
    }
    std::string Assign() const { return TapControl(kButtonsPage, 1104) + "wait 100\n"; }
    std::string Clear() const { return TapControl(kButtonsPage, 1105); }
    // The question answered: the action key presses its default "Yes",
    // Escape answers "No".
    std::string Answer(bool yes) const { return Key(yes ? "RETURN" : "ESCAPE") + "wait 100\n"; }
    // Whether a pane of the dump `name` shows the folder `path`.
    bool APaneShows(const std::string& name, const std::string& path) const {
        const auto panes = Panes(ReadDump(name));
        return std::any_of(panes.begin(), panes.end(), [&](const Pane& p) { return p.path == path; });
    }
};

TEST_F(OptionsButtonsE2eTest, AnApplicationButtonAssignedToFindFilesIsWrittenAndTheDirectionPadStillMovesAndOpens) {
    MakeDevice();
    std::filesystem::create_directories(dir / "device/Work");
    const auto r = Run(OpenOptions() + Page(kButtonsPage) + SelectRow(19) + Dump("selected.json") + Assign() +
                       Dump("capturing.json") + Key("APP1") + Dump("assigned.json") + Ok() +
                       // The default keys: down onto "Work", the action key into it.
                       Key("DOWN") + Key("RETURN") + "wait 100\n" + Dump("after.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    EXPECT_EQ(FrontControl(ReadDump("selected.json"), 1103).cls, "SysListView32");
    const Control box = FrontControl(ReadDump("capturing.json"), kBoxText);
    ASSERT_TRUE(box.found) << "Assign shows the key-capture box";
    EXPECT_EQ(box.text, "Press the desired\nbutton...");
    EXPECT_FALSE(FrontControl(ReadDump("assigned.json"), kBoxText).found) << "the button closed the box";
    EXPECT_EQ(Setting("buttons.ini", "operation_search"), "193");
    EXPECT_EQ(Setting("buttons.ini", "move_down"), "40");
    EXPECT_TRUE(APaneShows("after.json", "\\Work\\"));
}

TEST_F(OptionsButtonsE2eTest, AKeyHeldByAnotherActionIsAskedAboutNoKeepsBothYesMovesIt) {
    MakeDevice();
    const auto r = Run(OpenOptions() + Page(kButtonsPage) + SelectRow(0) +
                       // "Exit" gets the key of "Move up": No first, then Yes.
                       Assign() + Key("UP") + "wait 100\n" + Dump("asked.json") + Answer(false) + Dump("no.json") +
                       Assign() + Key("UP") + "wait 100\n" + Answer(true) + Dump("yes.json") +
                       // The row that holds the key already is not asked about.
                       Assign() + Key("UP") + "wait 100\n" + Dump("again.json") + Ok());
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const StateDump asked = ReadDump("asked.json");
    EXPECT_EQ(FrontControl(asked, kBoxHeader).text, "Warning");
    EXPECT_EQ(FrontControl(asked, kBoxText).text,
              "This key is already assigned to:\n<Move up>\nDo you wish to proceed?");
    EXPECT_FALSE(FrontControl(ReadDump("no.json"), kBoxText).found) << "No closes the question";
    EXPECT_FALSE(FrontControl(ReadDump("yes.json"), kBoxText).found);
    EXPECT_FALSE(FrontControl(ReadDump("again.json"), kBoxText).found) << "no question for the row's own key";
    EXPECT_EQ(Setting("buttons.ini", "exit"), "38");
    EXPECT_EQ(Setting("buttons.ini", "move_up"), "0");
}

TEST_F(OptionsButtonsE2eTest, AnApplicationButtonTheMainWindowHoldsReachesTheBoxAndMovesOnYes) {
    MakeDevice({}, "switch_panels = 193;\n");
    const auto r = Run(OpenOptions() + Page(kButtonsPage) + SelectRow(19) + Assign() + Key("APP1") + "wait 100\n" +
                       Dump("asked.json") + Answer(true) + Ok() + Dump("after.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(FrontControl(ReadDump("asked.json"), kBoxText).text,
              "This key is already assigned to:\n<Switch panes>\nDo you wish to proceed?");
    EXPECT_EQ(Setting("buttons.ini", "operation_search"), "193");
    EXPECT_EQ(Setting("buttons.ini", "switch_panels"), "0");
}

TEST_F(OptionsButtonsE2eTest, NoLeavesEveryKeyWhereItWas) {
    MakeDevice();
    const auto r = Run(OpenOptions() + Page(kButtonsPage) + SelectRow(1) + Assign() + Key("RIGHT") + "wait 100\n" +
                       Answer(false) + Ok());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Setting("buttons.ini", "move_up"), "38");
    EXPECT_EQ(Setting("buttons.ini", "move_right"), "39");
}

TEST_F(OptionsButtonsE2eTest, TheActionKeyThatPressedAssignIsNotTakenForTheAssignment) {
    MakeDevice();
    // Tab from the list to "Assign", then the action key on it: its release
    // reaches the box, which waits on for a key pressed while it is up.
    const auto r = Run(OpenOptions() + Page(kButtonsPage) + SelectRow(7) + Key("TAB") + Key("RETURN") + "wait 100\n" +
                       Dump("waiting.json") + Key("APP2") + Dump("done.json") + Ok());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(FrontControl(ReadDump("waiting.json"), kBoxText).found);
    EXPECT_NE(FrontControl(ReadDump("waiting.json"), kBoxText).text.find("Press"), std::string::npos)
        << "no question about the action key";
    EXPECT_FALSE(FrontControl(ReadDump("done.json"), kBoxText).found);
    EXPECT_EQ(Setting("buttons.ini", "switch_panels"), "194");
    EXPECT_EQ(Setting("buttons.ini", "execute"), "13");
}

TEST_F(OptionsButtonsE2eTest, TheButtonsStayOnThePagesBottomEdgeWhenTheInputPanelComesAndGoes) {
    MakeDevice();
    const auto r = Run(OpenOptions() + Page(kButtonsPage) + Dump("down.json") + InputPanelButton() + Dump("up.json") +
                       InputPanelButton() + Dump("again.json") + Cancel());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Control before = FrontControl(ReadDump("down.json"), 1104), raised = FrontControl(ReadDump("up.json"), 1104),
                  after = FrontControl(ReadDump("again.json"), 1104);
    const Control list = FrontControl(ReadDump("up.json"), 1103);
    ASSERT_TRUE(before.found && raised.found && after.found && list.found);
    EXPECT_LT(raised.rect[3], before.rect[3]) << "above the input panel";
    EXPECT_LE(list.rect[3], raised.rect[1]) << "the list ends above the buttons";
    EXPECT_EQ(after.rect[3], before.rect[3]) << "back down with the panel gone";
}

TEST_F(OptionsButtonsE2eTest, ClearUnbindsTheRowAndCancelDoesNotUndoIt) {
    MakeDevice();
    std::filesystem::create_directories(dir / "device/Work");
    const auto r = Run(OpenOptions() + Page(kButtonsPage) + SelectRow(2) + Clear() + Cancel() +
                       // Down has no action now; the action key opens the cursor's folder.
                       Key("DOWN") + Key("RETURN") + "wait 100\n" + Dump("after.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Setting("buttons.ini", "move_down"), "0");
    EXPECT_TRUE(APaneShows("after.json", "\\Program Files\\"));
}

}  // namespace
