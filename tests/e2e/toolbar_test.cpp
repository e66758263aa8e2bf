// The tool bar end to end: buttons tapped where the dump says they are, their
// check and enabled states in the dump, the selection and miscellaneous
// menus, full screen and Exit.
#include "karvo_run.h"

#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using karvo_test::DumpOf;
using karvo_test::StateDump;

struct Item {
    bool found = false;
    bool checked = false;
    bool enabled = false;
    int x = 0, y = 0;  // the centre of its rect
};

// The menu bar item with command `id`.
Item ToolItem(const std::string& json, int id) {
    const StateDump dump = DumpOf(json);
    Item out;
    const auto* bar = dump.FindItem(id);
    const auto* item = bar ? karvo_test::ItemWithId(*bar, id) : nullptr;
    if (!item || !item->Has("rect")) return out;
    out.found = true;
    out.checked = (*item)["checked"].Bool();
    out.enabled = (*item)["enabled"].Bool();
    const karvo_test::DumpRect r = (*item)["rect"].Rect();
    out.x = (r[0] + r[2]) / 2;
    out.y = (r[1] + r[3]) / 2;
    return out;
}

// Whether a window or an item of one has the text `text`.
bool ShowsText(const StateDump& dump, const std::string& text) {
    for (const auto* w : dump.AllWindows())
        if ((*w)["text"].Utf8() == text || karvo_test::ItemWithText(*w, text)) return true;
    return false;
}

class ToolBarE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "device/Files");
        std::filesystem::create_directories(dir / "device/Empty");
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) dir.Write(std::string("device/Files/") + name, "x");
        // A first start makes the program folder; then the settings.
        dir.Write("first.txt", "quit\n");
        const auto r = Run("first.txt");
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    void Config(const std::string& ascii) { dir.WriteSettings("config.ini", ascii); }
    KarvoResult Run(const std::string& script) {
        return RunKarvo({"--headless", "--root", (dir / "device").string(), "--script", (dir / script).string()});
    }
    // Runs `script`, a dump first written to "start.json".
    KarvoResult RunAfterStart(const std::string& script) {
        dir.Write("s.txt", "wait 300\ndump " + Path("start.json") + "\n" + script);
        return Run("s.txt");
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    std::string Read(const char* name) const { return dir.Read(name); }
    std::string TapOn(const Item& item) const {
        return "tap " + std::to_string(item.x) + " " + std::to_string(item.y) + "\n";
    }

    TempFolder dir;
};

TEST_F(ToolBarE2eTest, ButtonsListedWithTipsAndModeButtonsToggle) {
    Config("first_launch = false;\nfile_pane_1_path = \"\\Files\\\";\n");
    // Where the buttons are comes from a dump of a first run.
    dir.Write("probe.txt", "wait 300\ndump " + Path("probe.json") + "\nquit\n");
    ASSERT_EQ(Run("probe.txt").exitCode, 0);
    const std::string probe = Read("probe.json");
    const StateDump probeDump = DumpOf(probe);
    for (const char* tip : {"Toggle FastNav", "Toggle FastSel", "Copy/Move file(s)", "Rename file", "Delete file(s)",
                            "Create folder", "Find file(s)", "Options", "Miscellaneous"})
        EXPECT_TRUE(ShowsText(probeDump, tip)) << tip;
    const Item nav = ToolItem(probe, 1067), sel = ToolItem(probe, 1002);
    ASSERT_TRUE(nav.found && sel.found);
    EXPECT_FALSE(nav.checked);

    // The FastSel button's left part toggles the mode; in FastSel mode a tap
    // on an entry marks it.
    const auto r = RunAfterStart(TapOn(nav) + "dump " + Path("nav.json") + "\n" + "tap " + std::to_string(sel.x - 8) +
                                 " " + std::to_string(sel.y) + "\n" + "dump " + Path("sel_on.json") + "\n" + "tap " +
                                 std::to_string(sel.x - 8) + " " + std::to_string(sel.y) + "\n" + "dump " +
                                 Path("sel_off.json") + "\n" + TapOn(nav) + "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(ToolItem(Read("nav.json"), 1067).checked);
    EXPECT_TRUE(ToolItem(Read("sel_on.json"), 1002).checked);
    const Item off = ToolItem(Read("sel_off.json"), 1002);
    EXPECT_FALSE(off.checked) << "pressed while on: off and unchecked";
    EXPECT_TRUE(off.enabled);
    // FastNav was switched on and off again: saved off.
    EXPECT_EQ(Read("device/Program Files/Karvo/config.ini").find(std::string("f\0a\0s\0t\0n\0a\0v\0 \0=\0 \0t", 21)),
              std::string::npos);
}

TEST_F(ToolBarE2eTest, EnabledStatesFollowTheActivePanesEntries) {
    Config("first_launch = false;\nfile_pane_1_path = \"\\Empty\\\";\n");
    ASSERT_EQ(RunAfterStart("quit\n").exitCode, 0);
    const std::string empty = Read("start.json");
    for (int id : {1002, 1004, 1072, 1005}) {
        EXPECT_TRUE(ToolItem(empty, id).found) << id;
        EXPECT_FALSE(ToolItem(empty, id).enabled) << id << ": the parent entry alone";
    }
    EXPECT_TRUE(ToolItem(empty, 1007).enabled);

    // Files, then the selection menu's "Select all" from FastSel's arrow.
    Config("first_launch = false;\nfile_pane_1_path = \"\\Files\\\";\n");
    dir.Write("probe.txt", "wait 300\ndump " + Path("probe.json") + "\nquit\n");
    ASSERT_EQ(Run("probe.txt").exitCode, 0);
    const std::string files = Read("probe.json");
    for (int id : {1002, 1004, 1072, 1005}) EXPECT_TRUE(ToolItem(files, id).enabled) << id;
    const Item sel = ToolItem(files, 1002);
    const auto r =
        RunAfterStart("tap " + std::to_string(sel.x + 14) + " " + std::to_string(sel.y) + "\n" + "dump " +
                      Path("menu.json") + "\nkey UP\nkey RETURN\nwait 50\ndump " + Path("all.json") + "\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const StateDump menu = DumpOf(Read("menu.json"));
    EXPECT_TRUE(menu.FindWindow("#32768")) << "the selection menu is open";
    EXPECT_TRUE(ShowsText(menu, "Select all"));
    const std::string all = Read("all.json");
    EXPECT_EQ(DumpOf(all).Pane(0)["marked_count"].Int(), 3);
    EXPECT_FALSE(ToolItem(all, 1072).enabled) << "several marked: no rename";
    EXPECT_TRUE(ToolItem(all, 1004).enabled);
    EXPECT_FALSE(ToolItem(all, 1002).checked) << "the arrow does not toggle FastSel";
}

TEST_F(ToolBarE2eTest, MiscellaneousMenuTogglesFullScreenAndExits) {
    Config("first_launch = false;\nsplitter_y = 40;\nconf_exit = true;\n");
    dir.Write("probe.txt", "wait 300\ndump " + Path("probe.json") + "\nquit\n");
    ASSERT_EQ(Run("probe.txt").exitCode, 0);
    const Item misc = ToolItem(Read("probe.json"), 1073);
    ASSERT_TRUE(misc.found);
    // Fullscreen, then Exit answered No, then Exit answered Yes.
    const auto r = RunAfterStart(TapOn(misc) + "key DOWN\nkey RETURN\nwait 50\ndump " + Path("full.json") + "\n" +
                                 TapOn(misc) + "key DOWN\nkey DOWN\nkey RETURN\nwait 50\ndump " + Path("asking.json") +
                                 "\nkey ESCAPE\nwait 50\ndump " + Path("kept.json") + "\n" + TapOn(misc) +
                                 "key DOWN\nkey DOWN\nkey RETURN\nwait 50\nkey RETURN\nwait 50\ndump " +
                                 Path("too_late.json") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string full = Read("full.json");
    const StateDump fullDump = DumpOf(full);
    EXPECT_TRUE(fullDump["fullscreen"].Bool());
    // The whole screen above the menu bar: client 294 high, bar centred at 144.
    const auto* bar = fullDump.FindWindow("SplitterClass", "");
    ASSERT_TRUE(bar) << full.substr(0, 2000);
    EXPECT_EQ((*bar)["id"].Int(), 0);
    EXPECT_EQ((*bar)["rect"].Rect(), (karvo_test::DumpRect{0, 144, 240, 150})) << full.substr(0, 2000);
    const std::string asking = Read("asking.json");
    EXPECT_NE(asking.find("Do you wish to exit?"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "kept.json")) << "No keeps it running";
    EXPECT_EQ(Read("kept.json").find("Do you wish to exit?"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "too_late.json")) << "Yes ends the program";
}

}  // namespace
