// The splitter dragged with the stylus through a script, then the screen
// turned: the panes follow in the dump and on the screen, and the position
// reached is what the program saves.
#include "karvo_run.h"

#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Rect = karvo_test::DumpRect;
using karvo_test::DumpOf;
using karvo_test::StateDump;

// The `rect` of every pane in the dump, in order.
std::vector<Rect> PaneRects(const std::string& json) {
    const StateDump dump = DumpOf(json);
    std::vector<Rect> rects;
    for (const auto& pane : dump["panes"].Elements()) rects.push_back(pane["rect"].Rect());
    return rects;
}

// The screen rectangle of the splitter window, if the dump lists it shown.
std::optional<Rect> SplitterRect(const std::string& json) {
    const StateDump dump = DumpOf(json);
    const auto* bar = dump.FindWindow("SplitterClass", "");
    if (!bar || !(*bar)["visible"].Bool()) return std::nullopt;
    return (*bar)["rect"].Rect();
}

// A UTF-16 settings file as ASCII (its text is ASCII here).
std::string AsciiOf(const std::string& utf16) {
    std::string out;
    for (size_t i = 2; i + 1 < utf16.size(); i += 2)
        if (utf16[i + 1] == 0) out.push_back(utf16[i]);
    return out;
}

constexpr uint32_t kFill = 0x00B0B0;
constexpr uint32_t kPressed = 0xFFFF00;

TEST(LayoutE2eTest, DraggedSplitterMovesThePanesAndSurvivesRotation) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "device");
    const auto path = [&](const char* name) { return (dir / name).string(); };
    // The first launch centres the bar at 157..163 of the screen; it is
    // grabbed 2 pixels below its top and moved 41 pixels down.
    dir.Write("script.txt",
              "wait 300\n"
              "down 120 159\n"
              "move 120 200\n"
              "shot " +
                  path("drag.png") +
                  "\n"
                  "dump " +
                  path("drag.json") +
                  "\n"
                  "up 120 200\n"
                  "move 120 90\n"
                  "wait 50\n"
                  "shot " +
                  path("after.png") +
                  "\n"
                  "dump " +
                  path("after.json") +
                  "\n"
                  "rotate\n"
                  "wait 50\n"
                  "dump " +
                  path("turned.json") +
                  "\n"
                  "rotate\n"
                  "wait 50\n"
                  "dump " +
                  path("back.json") +
                  "\n"
                  "quit\n");
    const auto r = RunKarvo({"--headless", "--root", (dir / "device").string(), "--script", path("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const Rect top{0, 26, 240, 198}, bottom{0, 204, 240, 294}, bar{0, 198, 240, 204};
    for (const char* dump : {"drag.json", "after.json"}) {
        const std::string j = dir.Read(dump);
        EXPECT_EQ(PaneRects(j), (std::vector<Rect>{top, bottom})) << dump;
        EXPECT_EQ(SplitterRect(j), bar) << dump;
    }
    Image drag, after;
    ASSERT_TRUE(ReadPng(path("drag.png"), drag));
    ASSERT_TRUE(ReadPng(path("after.png"), after));
    EXPECT_EQ(drag.At(120, 200), kPressed);
    EXPECT_EQ(after.At(120, 200), kFill);
    EXPECT_NE(after.At(120, 160), kFill) << "the old place shows the pane again";

    // Turned: side by side from splitter_x (120), the window between the bars.
    const std::string turned = dir.Read("turned.json");
    EXPECT_EQ(PaneRects(turned), (std::vector<Rect>{{0, 26, 120, 214}, {126, 26, 320, 214}}));
    // The bar is as tall as the screen; the main window clips what passes it.
    EXPECT_EQ(SplitterRect(turned), (Rect{120, 26, 126, 26 + 240}));
    // And back: the dragged stacked position again.
    EXPECT_EQ(PaneRects(dir.Read("back.json")), (std::vector<Rect>{top, bottom}));

    const std::string conf = AsciiOf(dir.Read("device/Program Files/Karvo/config.ini"));
    EXPECT_NE(conf.find("splitter_y = 172;"), std::string::npos) << conf;
    EXPECT_NE(conf.find("splitter_x = 120;"), std::string::npos) << conf;
}

}  // namespace
