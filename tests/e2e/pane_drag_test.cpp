// The stylus in the running program: drags that mark a range, the automatic
// scrolling of a drag resting on the info line, drags that leave the pane,
// and the tap-and-hold menus, all placed by the rectangles the dump gives.
#include "karvo_run.h"

#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Rect = karvo_test::DumpRect;
using karvo_test::DumpOf;
using karvo_test::StateDump;

struct Entry {
    std::string name;
    bool marked = false;
    std::optional<Rect> rect;  // relative to the pane, while visible
};

struct Pane {
    std::string path;
    int cursor = -2, top = -1, capacity = 0;
    Rect rect{};
    std::vector<Entry> entries;

    std::set<int> Marked() const {
        std::set<int> marked;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].marked) marked.insert(static_cast<int>(i));
        return marked;
    }
    int IndexOf(const std::string& name) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name == name) return static_cast<int>(i);
        return -1;
    }
    // The screen point of pane point (x, y), as a script writes it.
    std::string At(int x, int y) const { return std::to_string(rect[0] + x) + " " + std::to_string(rect[1] + y); }
    // The middle of a visible entry on the screen.
    std::string Middle(int index) const {
        const Rect& r = entries.at(static_cast<size_t>(index)).rect.value();
        return At((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
    }
};

// The first pane of a dump.
std::optional<Pane> FirstPane(const std::string& json) {
    const StateDump dump = DumpOf(json);
    if (dump.PaneCount() == 0) return std::nullopt;
    const auto& first = dump.Pane(0);
    Pane p;
    p.path = first["path"].Utf8();
    p.cursor = static_cast<int>(first["cursor"].Int());
    p.top = static_cast<int>(first["top"].Int());
    p.rect = first["rect"].Rect();
    p.capacity = static_cast<int>(first["capacity"].Int());
    for (const auto& e : first["entries"].Elements()) {
        Entry x{e["name"].Utf8(), e["marked"].Bool(), std::nullopt};
        if (e.Has("rect")) x.rect = e["rect"].Rect();
        p.entries.push_back(x);
    }
    return p;
}

struct MenuItem {
    std::string text;
    bool enabled = false;
    Rect rect{};  // on the screen
};

// The items of the open popup menu that show; none when no menu is open.
std::vector<MenuItem> OpenMenu(const std::string& json) {
    std::vector<MenuItem> items;
    const StateDump dump = DumpOf(json);
    const auto* menu = dump.FindWindow("#32768");
    if (!menu) return items;
    for (const auto& item : (*menu)["items"].Elements())
        if (item.Has("rect"))
            items.push_back(MenuItem{item["text"].Utf8(), item["enabled"].Bool(), item["rect"].Rect()});
    return items;
}

std::optional<MenuItem> ItemNamed(const std::vector<MenuItem>& items, const std::string& text) {
    for (const MenuItem& i : items)
        if (i.text == text) return i;
    return std::nullopt;
}

std::string TapOn(const MenuItem& item) { return "tap " + karvo_test::ScriptPoint(item.rect) + "\n"; }

// A device whose root holds "Work" (five files) and thirty files; scripts
// run on it with numbered dumps.
class PaneDragE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "device" / "Work");
        for (int i = 0; i < 5; ++i) dir.Write("device/Work/w" + std::to_string(i) + ".txt", "x");
        for (int i = 0; i < 30; ++i) dir.Write("device/f" + std::to_string(100 + i) + ".txt", "x");
        const auto start = Run("wait 300\n" + Dump(0));
        ASSERT_EQ(start.size(), 1u);
        auto pane = FirstPane(start[0]);
        ASSERT_TRUE(pane);
        root = *pane;
        ASSERT_EQ(root.entries.size(), 32u);
        ASSERT_EQ(root.IndexOf("f100.txt"), 2);
        ASSERT_GE(root.capacity, 10);
    }
    std::string Dump(int n) const { return "dump " + (dir / ("d" + std::to_string(n) + ".json")).string() + "\n"; }
    // Runs `script` (then quits) and answers the dumps it wrote, in number order.
    std::vector<std::string> Run(const std::string& script) {
        dir.Write("script.txt", script + "quit\n");
        const auto r =
            RunKarvo({"--headless", "--root", (dir / "device").string(), "--script", (dir / "script.txt").string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> dumps;
        for (int n = 0; std::filesystem::exists(dir / ("d" + std::to_string(n) + ".json")); ++n) {
            dumps.push_back(dir.Read("d" + std::to_string(n) + ".json"));
            std::filesystem::remove(dir / ("d" + std::to_string(n) + ".json"));
        }
        return dumps;
    }
    Pane PaneOf(const std::string& json) {
        auto p = FirstPane(json);
        EXPECT_TRUE(p);
        return p.value_or(Pane{});
    }
    // The info line band and the header text of the first pane, on the screen.
    std::string InfoBand() const { return root.At(120, root.rect[3] - root.rect[1] - 2); }
    std::string HeaderText() const { return root.At(120, 6); }

    TempFolder dir;
    Pane root;
};

TEST_F(PaneDragE2eTest, DragMarksTheRangeAndUnmarksWhatItLeaves) {
    // Moves are paced: moves queued in a row merge into the last one. The
    // first one waits for the tap-and-hold watch to see that it moved.
    const auto d =
        Run("wait 300\ndown " + root.Middle(3) + "\nmove " + root.Middle(7) + "\nwait 100\n" + Dump(0) + "move " +
            root.Middle(5) + "\nwait 20\n" + Dump(1) + "move " + root.Middle(1) + "\nwait 20\n" + Dump(2) + "move " +
            root.Middle(3) + "\nwait 20\n" + Dump(3) + "up " + root.Middle(3) + "\nwait 20\n" + Dump(4));
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(PaneOf(d[0]).Marked(), (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(PaneOf(d[0]).cursor, 7);
    EXPECT_EQ(PaneOf(d[1]).Marked(), (std::set<int>{3, 4, 5}));
    EXPECT_EQ(PaneOf(d[2]).Marked(), (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(PaneOf(d[3]).Marked().empty());
    // The up ends the drag: no tap opens "Work" (index 1) or anything else.
    const Pane after = PaneOf(d[4]);
    EXPECT_TRUE(after.Marked().empty());
    EXPECT_EQ(after.path, R"(\)");
    EXPECT_EQ(after.cursor, 3);
}

TEST_F(PaneDragE2eTest, InfoLineScrollsOneRowPerTickUntilTheStylusLeavesThePane) {
    const int cap = root.capacity;
    const auto d =
        Run("wait 300\ndown " + root.Middle(2) + "\nmove " + root.Middle(3) + "\nwait 100\nmove " + InfoBand() +
            "\nwait 20\n" + Dump(0) + "wait 200\n" + Dump(1) + "wait 200\n" + Dump(2) + "wait 200\n" + Dump(3) +
            // Into the other pane: nothing is hit, the scrolling stops.
            "move 120 250\nwait 20\n" + Dump(4) + "wait 600\n" + Dump(5) + "up 120 250\nwait 20\n" + "move " +
            root.Middle(9) + "\nwait 400\n" + Dump(6));
    ASSERT_EQ(d.size(), 7u);
    const Pane first = PaneOf(d[0]);
    for (int i = 1; i <= 3; ++i) {
        const Pane p = PaneOf(d[static_cast<size_t>(i)]);
        EXPECT_EQ(p.top, first.top + i) << "dump " << i;
        const int last = p.top + cap - 1;
        EXPECT_EQ(p.cursor, last) << "dump " << i;
        std::set<int> expected;
        for (int e = 2; e <= last; ++e) expected.insert(e);
        EXPECT_EQ(p.Marked(), expected) << "dump " << i;
    }
    const Pane left = PaneOf(d[4]);
    EXPECT_EQ(PaneOf(d[5]).top, left.top);
    EXPECT_EQ(PaneOf(d[5]).Marked(), left.Marked());
    EXPECT_EQ(PaneOf(d[6]).Marked(), left.Marked()) << "after the up nothing marks";
    EXPECT_EQ(PaneOf(d[6]).top, left.top);
}

TEST_F(PaneDragE2eTest, TapAndHoldMenus) {
    // Into "Work", the cursor off ".." (a hold where no menu opens is a tap).
    const int work = root.IndexOf("Work");
    ASSERT_GE(work, 0);
    const std::string inWork = "wait 300\ntap " + root.Middle(work) + "\nwait 50\ntap " + root.Middle(work) +
                               "\nwait 300\ntap " + root.Middle(3) + "\nwait 50\n";
    const std::string holdFile = "hold " + root.Middle(2) + "\nwait 50\n";
    auto d = Run(inWork + "hold " + root.Middle(0) + "\nwait 50\n" + Dump(0) + holdFile + Dump(1));
    ASSERT_EQ(d.size(), 2u);
    const Pane onParent = PaneOf(d[0]);
    EXPECT_EQ(onParent.path, R"(\Work\)");
    EXPECT_EQ(onParent.entries.at(0).name, "..");
    EXPECT_EQ(onParent.cursor, 0);
    EXPECT_TRUE(OpenMenu(d[0]).empty()) << "no menu on \"..\"";
    const auto unmarked = OpenMenu(d[1]);
    ASSERT_TRUE(ItemNamed(unmarked, "Mark")) << d[1];
    EXPECT_FALSE(ItemNamed(unmarked, "Clear all"));
    EXPECT_EQ(PaneOf(d[1]).cursor, 2);

    // "Mark" tapped, then the marked entry's menu.
    d = Run(inWork + holdFile + TapOn(*ItemNamed(unmarked, "Mark")) + "wait 50\n" + Dump(0) + holdFile + Dump(1));
    ASSERT_EQ(d.size(), 2u);
    EXPECT_TRUE(OpenMenu(d[0]).empty());
    EXPECT_EQ(PaneOf(d[0]).Marked(), (std::set<int>{2}));
    const auto marked = OpenMenu(d[1]);
    ASSERT_TRUE(ItemNamed(marked, "Clear all")) << d[1];
    EXPECT_FALSE(ItemNamed(marked, "Mark"));

    // "Clear all"; then the pane menu on the header text.
    d = Run(inWork + holdFile + TapOn(*ItemNamed(unmarked, "Mark")) + "wait 50\n" + holdFile +
            TapOn(*ItemNamed(marked, "Clear all")) + "wait 50\n" + Dump(0) + "hold " + HeaderText() + "\nwait 50\n" +
            Dump(1) + "key ESCAPE\nwait 50\n" + Dump(2));
    ASSERT_EQ(d.size(), 3u);
    EXPECT_TRUE(PaneOf(d[0]).Marked().empty());
    const auto paneMenu = OpenMenu(d[1]);
    std::vector<std::string> texts;
    for (const MenuItem& i : paneMenu) texts.push_back(i.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Add bookmark...", "Sort", "View"})) << d[1];
    EXPECT_TRUE(OpenMenu(d[2]).empty());
    EXPECT_EQ(PaneOf(d[2]).path, R"(\Work\)");
}

}  // namespace

// A double tap on the highlighted folder opens it once: the second tap,
// landing on ".." in the folder just opened, is not a tap there. A second
// tap later than the double-tap time, or farther away, is one.
TEST_F(PaneDragE2eTest, DoubleTapOnTheHighlightedFolderOpensItOnce) {
    ASSERT_EQ(root.IndexOf("Program Files"), 0);
    ASSERT_EQ(root.cursor, 0);
    const std::string folder = R"(\Program Files\)";
    const auto twice = Run("wait 300\ntap " + root.Middle(0) + "\nwait 100\ntap " + root.Middle(0) + "\nwait 100\n" +
                           Dump(0) + "tap " + root.Middle(0) + "\nwait 700\n" + Dump(1));
    ASSERT_EQ(twice.size(), 2u);
    const Pane opened = PaneOf(twice[0]);
    EXPECT_EQ(opened.path, folder);
    EXPECT_EQ(opened.cursor, 0);
    ASSERT_EQ(opened.IndexOf(".."), 0);
    // The guard lasts one tap: a later tap on ".." goes up again.
    EXPECT_EQ(PaneOf(twice[1]).path, R"(\)");

    const auto late =
        Run("wait 300\ntap " + root.Middle(0) + "\nwait 600\ntap " + root.Middle(0) + "\nwait 100\n" + Dump(0));
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(PaneOf(late[0]).path, R"(\)") << "a tap after the double-tap time is a tap";
    EXPECT_EQ(PaneOf(late[0]).cursor, 0);

    const auto far =
        Run("wait 300\ntap " + root.Middle(0) + "\nwait 100\ntap " + root.Middle(1) + "\nwait 100\n" + Dump(0));
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(PaneOf(far[0]).path, folder);
    EXPECT_EQ(PaneOf(far[0]).cursor, 1) << "a tap a row away is a tap";
}
