// The cursor keys and the execute key in the running program: down moves
// the cursor, return enters the folder under it, and return on ".." goes
// back up with the cursor on the folder left.
#include "karvo_run.h"

#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PaneState {
    std::string path;
    int cursor = -2;
    std::vector<std::string> names;
};

// The first pane of a dump.
PaneState FirstPane(const std::string& json) {
    PaneState p;
    const karvo_test::StateDump dump = karvo_test::DumpOf(json);
    if (dump.PaneCount() == 0) return p;
    const auto& first = dump.Pane(0);
    p.path = first["path"].Utf8();
    p.cursor = static_cast<int>(first["cursor"].Int());
    for (const auto& e : first["entries"].Elements()) p.names.push_back(e["name"].Utf8());
    return p;
}

std::string CursorName(const PaneState& p) {
    return p.cursor >= 0 && p.cursor < static_cast<int>(p.names.size()) ? p.names[static_cast<size_t>(p.cursor)]
                                                                        : std::string();
}

TEST(PaneKeysE2eTest, ReturnEntersTheFolderAndLeavesItOntoItsName) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "device" / "Work");
    dir.Write("device/Work/inside.txt", "x");
    const std::string start = (dir / "start.json").string(), in = (dir / "in.json").string(),
                      out = (dir / "out.json").string();
    dir.Write("script.txt", "wait 300\ndump " + start + "\nkey DOWN\nkey RETURN\nwait 100\ndump " + in +
                                "\nkey RETURN\nwait 100\ndump " + out + "\nquit\n");
    const auto r =
        RunKarvo({"--headless", "--root", (dir / "device").string(), "--script", (dir / "script.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The root: "Program Files" under the cursor, then "Work".
    const PaneState before = FirstPane(dir.Read("start.json"));
    EXPECT_EQ(before.path, R"(\)");
    ASSERT_EQ(before.names, (std::vector<std::string>{"Program Files", "Work"}));
    EXPECT_EQ(before.cursor, 0);

    const PaneState inside = FirstPane(dir.Read("in.json"));
    EXPECT_EQ(inside.path, R"(\Work\)");
    EXPECT_EQ(inside.names, (std::vector<std::string>{"..", "inside.txt"}));
    EXPECT_EQ(inside.cursor, 0);

    const PaneState after = FirstPane(dir.Read("out.json"));
    EXPECT_EQ(after.path, R"(\)");
    EXPECT_EQ(CursorName(after), "Work");
}

}  // namespace
