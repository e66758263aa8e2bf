// The panes of the running program: the geometry the dump gives scripts
// (list rectangle, rows, capacity, the rectangle of every visible entry)
// agrees with what is on the screen, at both screen sizes.
#include "karvo_run.h"

#include "support/dump_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

using Rect = karvo_test::DumpRect;
using karvo_test::DumpOf;
using karvo_test::StateDump;

struct PaneInfo {
    Rect rect{}, list{};
    int rowHeight = 0, rows = 0, capacity = 0;
    std::vector<std::string> names;
    std::vector<std::optional<Rect>> entryRects;
};

// The first pane of a dump.
std::optional<PaneInfo> FirstPane(const std::string& json) {
    const StateDump dump = DumpOf(json);
    if (dump.PaneCount() == 0) return std::nullopt;
    const auto& first = dump.Pane(0);
    PaneInfo p;
    p.rect = first["rect"].Rect();
    p.list = first["list_rect"].Rect();
    p.rowHeight = static_cast<int>(first["row_height"].Int());
    p.rows = static_cast<int>(first["rows_per_column"].Int());
    p.capacity = static_cast<int>(first["capacity"].Int());
    for (const auto& e : first["entries"].Elements()) {
        p.names.push_back(e["name"].Utf8());
        if (e.Has("rect")) p.entryRects.push_back(e["rect"].Rect());
        else p.entryRects.push_back(std::nullopt);
    }
    return p;
}

// Each pane of a dump as the values of `fields` ("name value, ..."), in
// the order given.
std::vector<std::string> PaneStates(const StateDump& dump, std::initializer_list<const char*> fields) {
    std::vector<std::string> states;
    for (const auto& pane : dump["panes"].Elements()) {
        std::string state;
        for (const char* field : fields) {
            const auto& v = pane[field];
            std::string text;
            if (v.kind() == karvo_test::JsonValue::Kind::kString) {
                text = "\"" + v.Utf8() + "\"";
            } else if (v.kind() == karvo_test::JsonValue::Kind::kBool) {
                text = v.Bool() ? "true" : "false";
            } else if (v.IsArray()) {
                const Rect r = v.Rect();
                text = "[" + std::to_string(r[0]) + " " + std::to_string(r[1]) + " " + std::to_string(r[2]) + " " +
                       std::to_string(r[3]) + "]";
            } else {
                text = std::to_string(v.Int());
            }
            state += (state.empty() ? "" : ", ") + std::string(field) + " " + text;
        }
        states.push_back(state);
    }
    return states;
}

constexpr uint32_t kCursorBar = 0x005C70;  // the blue scheme's colours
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
    const auto r =
        RunKarvo({"--headless", "--root", (dir / "device").string(), "--screen",
                  std::to_string(width) + "x" + std::to_string(height), "--script", (dir / "script.txt").string()});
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
    dir.Write("script.txt", "wait 300\ntap 60 250\nwait 50\ndump " + path("a.json") + "\ntap 232 171\nwait 50\ndump " +
                                path("b.json") + "\ntap 232 34\nwait 50\ndump " + path("c.json") + "\nquit\n");
    const auto r = RunKarvo({"--headless", "--root", (dir / "device").string(), "--script", path("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const StateDump a = DumpOf(dir.Read("a.json")), b = DumpOf(dir.Read("b.json")), c = DumpOf(dir.Read("c.json"));
    using ::testing::Contains;
    const auto state = {"active", "maximized", "view",         "sort",        "reverse",
                        "cursor", "top",       "marked_count", "marked_size", "rect"};
    EXPECT_THAT(PaneStates(a, {"path", "active", "maximized"}), Contains("path \"\\\", active false, maximized false"));
    EXPECT_THAT(PaneStates(a, state), Contains("active true, maximized false, view 1, sort 2, reverse false, cursor 0, "
                                               "top 0, marked_count 0, marked_size 0, rect [0 163 240 294]"))
        << "the second pane is active";
    EXPECT_THAT(PaneStates(b, state), Contains("active true, maximized true, view 1, sort 2, reverse false, cursor 0, "
                                               "top 0, marked_count 0, marked_size 0, rect [0 26 240 294]"));
    // Pressed again, now at the window's top right, it restores both.
    EXPECT_THAT(
        PaneStates(c, {"maximized", "view", "sort", "reverse", "cursor", "top", "marked_count", "marked_size", "rect"}),
        Contains("maximized false, view 1, sort 2, reverse false, cursor 0, top 0, marked_count 0, "
                 "marked_size 0, rect [0 163 240 294]"));
}

INSTANTIATE_TEST_SUITE_P(Screens, PaneWindowE2eTest,
                         ::testing::Values(std::array<int, 2>{240, 320}, std::array<int, 2>{480, 640}));

}  // namespace
