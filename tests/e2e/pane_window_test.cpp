// The panes of the running program: the geometry the dump gives scripts
// (list rectangle, rows, capacity, the rectangle of every visible entry)
// agrees with what is on the screen, at both screen sizes.
#include "karvo_run.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <regex>

namespace {

using Rect = std::array<int, 4>;

struct PaneInfo {
    Rect rect{}, list{};
    int rowHeight = 0, rows = 0, capacity = 0;
    std::vector<std::string> names;
    std::vector<std::optional<Rect>> entryRects;
};

Rect RectOf(const std::smatch& m, size_t first) {
    return {std::stoi(m[first]), std::stoi(m[first + 1]), std::stoi(m[first + 2]), std::stoi(m[first + 3])};
}

// The first pane of a dump.
std::optional<PaneInfo> FirstPane(const std::string& json) {
    const auto at = json.find("\"panes\": [");
    if (at == std::string::npos) return std::nullopt;
    std::string tail = json.substr(at);
    const auto end = tail.find("]}, {\"path\"");
    if (end != std::string::npos) tail.erase(end);
    static const std::regex head(R"("rect": \[(\d+), (\d+), (\d+), (\d+)\], "list_rect": \[(\d+), (\d+), (\d+), (\d+)\], )"
                                 R"("row_height": (\d+), "rows_per_column": (\d+), "capacity": (\d+))");
    std::smatch m;
    if (!std::regex_search(tail, m, head)) return std::nullopt;
    PaneInfo p;
    p.rect = RectOf(m, 1);
    p.list = RectOf(m, 5);
    p.rowHeight = std::stoi(m[9]);
    p.rows = std::stoi(m[10]);
    p.capacity = std::stoi(m[11]);
    static const std::regex entry(R"re(\{"name": "([^"]*)", "folder": (?:true|false), "marked": (?:true|false)(?:, "rect": \[(\d+), (\d+), (\d+), (\d+)\])?\})re");
    for (std::sregex_iterator it(tail.begin(), tail.end(), entry), e; it != e; ++it) {
        p.names.push_back((*it)[1]);
        if ((*it)[2].matched)
            p.entryRects.push_back(RectOf(*it, 2));
        else
            p.entryRects.push_back(std::nullopt);
    }
    return p;
}

constexpr uint32_t kCursorBar = 0x008080;  // the blue scheme's colours
constexpr uint32_t kBack = 0x000080;
constexpr uint32_t kSeparator = 0x00FFFF;

class PaneWindowE2eTest : public ::testing::TestWithParam<std::array<int, 2>> {};

TEST_P(PaneWindowE2eTest, DumpedEntryRectsMatchTheScreen) {
    const auto [width, height] = GetParam();
    TempFolder dir;
    std::filesystem::create_directories(dir / "device");
    for (int i = 0; i < 30; ++i) dir.Write("device/f" + std::to_string(100 + i) + ".txt", "x");
    const std::string shot = (dir / "s.png").string(), dump = (dir / "d.json").string();
    dir.Write("script.txt", "wait 300\nshot " + shot + "\ndump " + dump + "\nquit\n");
    const auto r = RunKarvo({"--headless", "--root", (dir / "device").string(), "--screen",
                             std::to_string(width) + "x" + std::to_string(height), "--script",
                             (dir / "script.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto pane = FirstPane(dir.Read("d.json"));
    ASSERT_TRUE(pane);
    // "Program Files" and the thirty files, in name order.
    ASSERT_EQ(pane->names.size(), 31u);
    EXPECT_EQ(pane->names[0], "Program Files");
    EXPECT_EQ(pane->names[1], "f100.txt");
    ASSERT_GT(pane->capacity, 0);
    ASSERT_LT(pane->capacity, 31);
    EXPECT_EQ(pane->capacity, pane->rows * 2) << "two columns";
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(pane->entryRects[static_cast<size_t>(i)].has_value(), i < pane->capacity) << i;

    if (width == 240) {
        EXPECT_EQ(pane->list, (Rect{0, 17, 240, 113}));
        EXPECT_EQ(pane->rowHeight, 14);
        EXPECT_EQ(pane->rows, 6);
        // The scroll bar takes 12: columns of 114.
        EXPECT_EQ(pane->entryRects[0], (Rect{1, 18, 112, 31}));
        EXPECT_EQ(pane->entryRects[7], (Rect{116, 33, 226, 46}));
    }

    Image img;
    ASSERT_TRUE(ReadPng(shot, img));
    const int px = pane->rect[0], py = pane->rect[1];
    // The cursor bar covers entry 0 one pixel around; the row below is the
    // background again.
    const Rect e0 = *pane->entryRects[0];
    EXPECT_EQ(img.At(px + e0[0] - 1, py + e0[1] - 1), kCursorBar);
    EXPECT_EQ(img.At(px + e0[2] + 1, py + e0[3] + 1), kCursorBar);
    EXPECT_EQ(img.At(px + e0[2] + 1, py + e0[3] + 2), kBack);
    // The line between the columns, two pixels left of the second column's
    // entries, down the whole list.
    const Rect e6 = *pane->entryRects[static_cast<size_t>(pane->rows)];
    EXPECT_EQ(e6[1], e0[1]) << "the second column starts at the top";
    for (int y : {pane->list[1] + 1, (pane->list[1] + pane->list[3]) / 2, pane->list[3] - 2})
        EXPECT_EQ(img.At(px + e6[0] - 2, py + y), kSeparator) << y;
}

// A tap in the second pane makes it active; its maximize button (right end
// of its header) lets it fill the window, and pressed again restores both.
TEST(PaneButtonsE2eTest, TapActivatesAndTheMaximizeButtonToggles) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "device");
    const auto path = [&](const char* name) { return (dir / name).string(); };
    dir.Write("script.txt", "wait 300\ntap 60 250\nwait 50\ndump " + path("a.json") +
                                "\ntap 232 171\nwait 50\ndump " + path("b.json") +
                                "\ntap 232 34\nwait 50\ndump " + path("c.json") + "\nquit\n");
    const auto r = RunKarvo({"--headless", "--root", (dir / "device").string(), "--script", path("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string a = dir.Read("a.json"), b = dir.Read("b.json"), c = dir.Read("c.json");
    EXPECT_NE(a.find("{\"path\": \"\\\\\", \"active\": false, \"maximized\": false"), std::string::npos) << a;
    EXPECT_NE(a.find("\"active\": true, \"maximized\": false, \"view\": 1, \"sort\": 2, \"reverse\": false, "
                     "\"cursor\": 0, \"top\": 0, \"marked_count\": 0, \"marked_size\": 0, \"rect\": [0, 163, 240, 294]"),
              std::string::npos)
        << "the second pane is active";
    EXPECT_NE(b.find("\"active\": true, \"maximized\": true, \"view\": 1, \"sort\": 2, \"reverse\": false, "
                     "\"cursor\": 0, \"top\": 0, \"marked_count\": 0, \"marked_size\": 0, \"rect\": [0, 26, 240, 294]"),
              std::string::npos)
        << b;
    // Pressed again, now at the window's top right, it restores both.
    EXPECT_NE(c.find("\"maximized\": false, \"view\": 1, \"sort\": 2, \"reverse\": false, \"cursor\": 0, \"top\": 0, "
                     "\"marked_count\": 0, \"marked_size\": 0, \"rect\": [0, 163, 240, 294]"),
              std::string::npos)
        << c;
}

INSTANTIATE_TEST_SUITE_P(Screens, PaneWindowE2eTest,
                         ::testing::Values(std::array<int, 2>{240, 320}, std::array<int, 2>{480, 640}));

}  // namespace
