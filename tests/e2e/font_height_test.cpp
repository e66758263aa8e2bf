// The stored pane font height kept usable: 0 gives the default, a height
// too large for the screen is cut down until the smaller pane shows a row
// with its info line above the input panel, and a height chosen at the
// other density is scaled to this screen's; read back from "config.ini"
// and the panes in the dump.
#include "karvo_run.h"
#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace karvo_test {
namespace {

struct Case {
    const char* label;
    const char* screen;
    std::string config;
    int height;  // the height the program uses and writes back; 0: at most the largest usable
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class FontHeightE2eTest : public ::testing::TestWithParam<Case> {};

TEST_P(FontHeightE2eTest, StoredHeightIsMadeUsableOnThisScreen) {
    const Case& c = GetParam();
    TempFolder dir;
    std::filesystem::create_directories(dir / "device");
    const auto run = [&](const std::string& script) {
        dir.Write("s.txt", script);
        return RunKarvo({"--headless", "--screen", c.screen, "--root", (dir / "device").string(), "--script",
                         (dir / "s.txt").string()});
    };
    ASSERT_EQ(run("wait 300\ndump " + (dir / "start.json").string() + "\nquit\n").exitCode, 0);
    const StateDump start = DumpFile(dir / "start.json");
    const JsonValue* bar = start.FindWindow("menu_worker");
    ASSERT_NE(bar, nullptr);
    const JsonValue* panelButton = ItemWithText(*bar, "Input panel");
    ASSERT_NE(panelButton, nullptr);
    dir.WriteSettings("config.ini", c.config);
    const auto r = run("wait 300\ntap " + ScriptPoint((*panelButton)["rect"].Rect()) + "\nwait 200\ndump " +
                       (dir / "up.json").string() + "\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const StateDump up = DumpFile(dir / "up.json");
    ASSERT_TRUE(up["input_panel"]["visible"].Bool());
    for (size_t pane = 0; pane < up.PaneCount(); ++pane)
        EXPECT_GE(up.Pane(pane)["rows_per_column"].Int(), 1) << "pane " << pane << " shows a row above the panel";
    const std::string saved = dir.ReadSettings("config.ini");
    if (c.height > 0) {
        EXPECT_NE(saved.find("font_height = " + std::to_string(c.height) + ";"), std::string::npos) << saved;
    } else {
        EXPECT_EQ(saved.find("font_height = 50;"), std::string::npos) << "cut down";
    }
    const int density = std::string(c.screen) == "480x640" ? 2 : 1;
    EXPECT_NE(saved.find("font_height_density = " + std::to_string(density) + ";"), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(
    Heights, FontHeightE2eTest,
    ::testing::Values(Case{"ZeroIsTheDefault", "240x320", "font_height = 0;\n", 14},
                      Case{"ZeroIsTheDefaultAtHighResolution", "480x640", "font_height = 0;\n", 28},
                      Case{"FiftyIsCutDownOnASmallScreen", "240x320", "font_height = 50;\n", 0},
                      Case{"FiftyIsCutDownInLandscape", "320x240", "font_height = 50;\n", 0},
                      Case{"ChosenAtLowDensityDoubles", "480x640", "font_height = 14;\nfont_height_density = 1;\n", 28},
                      Case{"ChosenAtHighDensityHalves", "240x320", "font_height = 20;\nfont_height_density = 2;\n", 10},
                      Case{"KeptOnItsOwnDensity", "240x320", "font_height = 17;\nfont_height_density = 1;\n", 17}),
    [](const auto& info) { return std::string(info.param.label); });

// A turn of the screen that stacks the panes cuts down a font that only
// side-by-side panes could show.
TEST(FontHeightTurnE2eTest, ATurnToStackedPanesCutsDownTheFont) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "device");
    const auto run = [&](const std::string& script) {
        dir.Write("s.txt", script);
        return RunKarvo({"--headless", "--screen", "320x240", "--root", (dir / "device").string(), "--script",
                         (dir / "s.txt").string()});
    };
    ASSERT_EQ(run("wait 300\nquit\n").exitCode, 0);
    dir.WriteSettings("config.ini", "font_height = 50;\n");
    const auto r = run("wait 300\ndump " + (dir / "wide.json").string() + "\nrotate\nwait 200\ndump " +
                       (dir / "tall.json").string() + "\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 320 tall: 320 - 52 - 80 = 188 between the bars above the panel, each
    // stacked pane (188 - 6) / 2 = 91: three text heights and 8, less one.
    const std::string saved = dir.ReadSettings("config.ini");
    EXPECT_NE(saved.find("font_height = 26;"), std::string::npos) << saved;
    const StateDump wide = DumpFile(dir / "wide.json"), tall = DumpFile(dir / "tall.json");
    EXPECT_LT(tall.Pane(0)["row_height"].Int(), wide.Pane(0)["row_height"].Int());
}

}  // namespace
}  // namespace karvo_test
