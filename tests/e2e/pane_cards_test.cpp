// Panes follow the storage cards: a pane inside a card that is removed moves
// to the root; a pane on the root lists the cards as they come and go and
// keeps its marks.
#include "karvo_run.h"

#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PaneState {
    std::string path;
    int marked = -1;
    std::vector<std::string> names;
};

// The panes of a dump, first pane first.
std::vector<PaneState> Panes(const std::filesystem::path& file) {
    const karvo_test::StateDump dump = karvo_test::DumpFile(file);
    std::vector<PaneState> out;
    for (size_t i = 0; i < dump.PaneCount(); ++i) {
        const karvo_test::JsonValue& p = dump.Pane(i);
        PaneState pane{p["path"].Utf8(), static_cast<int>(p["marked_count"].Int()), {}};
        for (const karvo_test::JsonValue& entry : p["entries"].Elements()) pane.names.push_back(entry["name"].Utf8());
        out.push_back(pane);
    }
    return out;
}

TEST(PaneCardsE2eTest, PanesFollowTheCardsThatComeAndGo) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "device" / "Work");
    std::filesystem::create_directories(dir / "card" / "sub");
    std::filesystem::create_directories(dir / "device" / "Program Files" / "Karvo");
    dir.Write("card/sub/photo.jpg", "x");
    // The second pane starts inside the card; APP1 marks the entry under the
    // first pane's cursor. Both files in UTF-8, as an editor saves them.
    dir.Write("device/Program Files/Karvo/config.ini", "file_pane_2_path = \"\\Extra\\sub\\\";\n");
    dir.Write("device/Program Files/Karvo/buttons.ini", "filter_toggle = 193;\n");
    const std::string card = (dir / "card").string();
    auto dump = [&](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    dir.Write("script.txt", "wait 300\nkey DOWN\nkey APP1\n" + dump("start.json") + "card remove Extra\nwait 100\n" +
                                dump("removed.json") + "card insert Extra " + card + "\nwait 100\n" +
                                dump("inserted.json") + "quit\n");
    const auto r = RunKarvo({"--headless", "--root", (dir / "device").string(), "--card", "Extra=" + card, "--script",
                             (dir / "script.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const auto start = Panes(dir / "start.json");
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].names, (std::vector<std::string>{"Extra", "Program Files", "Work"}));
    EXPECT_EQ(start[0].marked, 1);
    EXPECT_EQ(start[1].path, R"(\Extra\sub\)");
    EXPECT_EQ(start[1].names, (std::vector<std::string>{"..", "photo.jpg"}));

    const auto removed = Panes(dir / "removed.json");
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].path, R"(\)");
    EXPECT_EQ(removed[0].names, (std::vector<std::string>{"Program Files", "Work"}));
    EXPECT_EQ(removed[0].marked, 1) << "the marks stay";
    EXPECT_EQ(removed[1].path, R"(\)") << "the pane inside the card moves to the root";
    EXPECT_EQ(removed[1].names, (std::vector<std::string>{"Program Files", "Work"}));
    EXPECT_FALSE(karvo_test::DumpFile(dir / "removed.json").FindWindow("#32770")) << "and no box is shown";
    {
        // The pane that was inside the card says why it is on the root.
        const karvo_test::StateDump dump = karvo_test::DumpFile(dir / "removed.json");
        const auto* notice = dump.Pane(1).Find("notice");
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->Utf8(), "Card \"Extra\" was removed");
        EXPECT_FALSE(dump.Pane(0).Find("notice"));
    }

    const auto inserted = Panes(dir / "inserted.json");
    ASSERT_EQ(inserted.size(), 2u);
    EXPECT_EQ(inserted[0].names, (std::vector<std::string>{"Extra", "Program Files", "Work"}));
    EXPECT_EQ(inserted[0].marked, 1);
    EXPECT_EQ(inserted[1].names, (std::vector<std::string>{"Extra", "Program Files", "Work"}));
}

}  // namespace
