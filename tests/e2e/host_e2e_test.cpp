// The karvo binary run headless: the program's start, dump and exit,
// scripts, screenshots, and the emulator's bad-input rules.
#include "karvo_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Drives the karvo program from outside and judges it by what it leaves behind: exit code, output
// streams, screenshots and JSON dumps. RunScript writes the script to a temporary folder, starts
// karvo on the device folder beside it and returns once the run has a result, so the tests read
// pictures and dumps only afterwards. Dumps are compared as raw text, which makes member order and
// spacing part of what is tested. The tests of options and of a missing display call RunKarvo
// directly, since they need other arguments or another environment.
class HostE2eTest : public ::testing::Test {
protected:
    // Runs a script on a device rooted in a temporary folder.
    KarvoResult RunScript(const std::string& script, std::vector<std::string> extra = {}) {
        dir.Write("script.txt", script);
        std::vector<std::string> args{"--headless", "--root", root().string(), "--script",
                                      (dir / "script.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunKarvo(args);
    }
    // Creates the folder on every call, which does no harm when it exists. A root that is missing
    // makes karvo exit with 2, as the bad option cases show.
    std::filesystem::path root() const {
        std::filesystem::create_directories(dir / "device");
        return dir / "device";
    }
    TempFolder dir;
};

// Colours read as 0xRRGGBB, with blue in the low byte.
constexpr uint32_t kNavy = 0x000080;          // the blue scheme's pane background
constexpr uint32_t kSplitterFill = 0x00B0B0;  // and its splitter

TEST_F(HostE2eTest, ProgramShowsTwoPanesAndWritesItsFilesAtExit) {
    const std::string shot = (dir / "start.png").string();
    const auto r = RunScript("wait 500\nshot " + shot + "\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Image img;
    ASSERT_TRUE(ReadPng(shot, img));
    // The size must hold before pixels are read at fixed places.
    ASSERT_EQ(img.width, 240);
    ASSERT_EQ(img.height, 320);
    // Two panes stacked in the window between task bar (26) and menu bar
    // (294), the first launch centring the 6-pixel splitter: 26 + 131.
    // Empty rows of the first column of each pane's list.
    EXPECT_EQ(img.At(60, 100), kNavy);
    // The second pane starts at 26 + 131 + 6 = 163, so this row is well inside it.
    EXPECT_EQ(img.At(60, 250), kNavy);
    // The splitter covers rows 157 to 162, because (294 - 26 - 6) / 2 leaves 131 for each pane.
    EXPECT_EQ(img.At(120, 160), kSplitterFill);
    EXPECT_NE(img.At(120, 300), kNavy) << "the menu bar stays below the program";
    const auto program = root() / "Program Files" / "Karvo";
    for (const char* name : {"config.ini", "buttons.ini", "recent.txt"})
        EXPECT_TRUE(std::filesystem::exists(program / name)) << name;
}

TEST_F(HostE2eTest, DumpRoundTripAndRotation) {
    std::filesystem::create_directories(root() / "Temp");
    const std::string d1 = (dir / "d1.json").string();
    const std::string d2 = (dir / "d2.json").string();
    // Only waiting moves the clock here: 2500 at the first dump, 2510 at the second. The script
    // has no quit; running out of lines also ends the run with 0.
    const auto r = RunScript("wait 2500\ndump " + d1 + "\nrotate\nwait 10\ndump " + d2 + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string j1 = dir.Read("d1.json");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(j1.rfind("{\"screen\": {\"width\": 240, \"height\": 320}, \"time_ms\": 2500, \"fullscreen\": false, "
                       "\"input_panel\": {\"visible\": false}, \"cursor\": \"arrow\", \"windows\": [",
                       0),
              0u)
        << j1;
    EXPECT_NE(j1.find("{\"class\": \"FileManagerClass\", \"id\": 0, \"text\": \"Karvo\", \"rect\": [0, 26, 240, 294]"),
              std::string::npos)
        << j1;
    // The path is a single backslash: JSON doubles it, and the C++ literal doubles it again.
    EXPECT_NE(j1.find("\"panes\": [{\"path\": \"\\\\\", \"active\": true, \"maximized\": false, \"view\": 1, "
                      "\"sort\": 2, \"reverse\": false, \"cursor\": 0, \"top\": 0, \"marked_count\": 0, "
                      "\"marked_size\": 0, \"rect\": [0, 26, 240, 157]"),
              std::string::npos)
        << j1;
    // One search string holds both entries, so it also proves their order and that nothing stands
    // between them. The rectangles are not screen coordinates: a top of 18 would lie above the
    // pane's own 26.
    EXPECT_NE(j1.find("{\"name\": \"Program Files\", \"folder\": true, \"marked\": false, \"rect\": [1, 18, 118, 31]}, "
                      "{\"name\": \"Temp\", \"folder\": true, \"marked\": false, \"rect\": [1, 33, 118, 46]}"),
              std::string::npos)
        << j1;
    EXPECT_NE(j1.find("{\"path\": \"\\\\\", \"active\": false"), std::string::npos) << "the second pane";
    const std::string j2 = dir.Read("d2.json");
    EXPECT_NE(j2.find("\"screen\": {\"width\": 320, \"height\": 240}, \"time_ms\": 2510"), std::string::npos);
    EXPECT_NE(j2.find("\"text\": \"Karvo\", \"rect\": [0, 26, 320, 214]"), std::string::npos)
        << "the main window follows the rotation";
    // Stacked panes would start at x 0; a left edge of 126 with the full height from 26 to 214
    // needs a vertical split.
    EXPECT_NE(j2.find("\"rect\": [126, 26, 320, 214]"), std::string::npos) << "the panes stand side by side";
}

TEST_F(HostE2eTest, HoldRestsLongerThanHalfASecond) {
    const std::string d = (dir / "d.json").string();
    const auto r = RunScript("wait 100\nhold 120 140\ndump " + d + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string j = dir.Read("d.json");
    // 100 ms of waiting plus 600 ms of holding.
    EXPECT_NE(j.find("\"time_ms\": 700"), std::string::npos) << j.substr(0, 120);
}

TEST_F(HostE2eTest, CardsComeAndGoAndBadCardCommandsStop) {
    std::filesystem::create_directories(dir / "card");
    auto r = RunScript("card insert Extra " + (dir / "card").string() + "\nwait 10\ncard remove Extra\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = RunScript("wait 10\ncard remove Nothing\nwait 10\n");
    EXPECT_EQ(r.exitCode, 2);
    // A well-formed command that fails is reported as "script line N", whereas a line that cannot
    // be parsed is reported with the script's path and number.
    EXPECT_EQ(r.err.rfind("karvo: script line 2: cannot remove the card", 0), 0u) << r.err;
}

TEST_F(HostE2eTest, BadScriptStopsWithLineAndReason) {
    const std::string shot = (dir / "never.png").string();
    // The bad command comes last, so a missing screenshot proves that the whole script is checked
    // before its first line runs.
    const auto r = RunScript("shot " + shot + "\nwait 10\ntapp 3 4\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "karvo: " + (dir / "script.txt").string() + ":3: unknown command 'tapp'\n");
    EXPECT_FALSE(std::filesystem::exists(shot)) << "nothing runs from a bad script";
    // The second character is the letter O: a number must be valid to its end, not just start with
    // digits.
    const auto n = RunScript("wait 1O\n");
    EXPECT_EQ(n.exitCode, 2);
    EXPECT_NE(n.err.find(":1: bad number '1O' for MS"), std::string::npos) << n.err;
}

TEST_F(HostE2eTest, BadOptionsAreOneLineErrorsWithExitCode2) {
    std::filesystem::create_directories(dir / "card");
    const std::string card = (dir / "card").string();
    // The first three cases name an existing folder, leaving only the card's name as a reason to
    // refuse.
    const std::vector<std::vector<std::string>> cases{
        {"--headless", "--card", "program files=" + card},
        {"--headless", "--card", "Line\nfeed=" + card},
        {"--headless", "--card", std::string(300, 'n') + "=" + card},
        {"--root", (dir / "missing").string()},
        {"--headless", "--card", "Home"},
        {"--headless", "--card", "Home=" + (dir / "missing").string()},
        {"--headless", "--screen", "100x100"},
        {"--headless", "--scale", "0"},
        {"--bogus"},
    };
    for (const auto& args : cases) {
        const auto r = RunKarvo(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        // A message repeating the card name "Line\nfeed" unescaped would fail this count.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("karvo: ", 0), 0u) << r.err;
    }
    const auto help = RunKarvo({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: karvo [--root DIR]", 0), 0u);
    const auto version = RunKarvo({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("karvo ", 0), 0u);
}

TEST_F(HostE2eTest, WithoutDisplayOrScriptItRunsHeadlessAndLeavesAScreenshot) {
    // The variables are blanked so that a desktop session on the test machine does not supply a
    // display.
    const auto r = RunKarvo({"--root", root().string()}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("karvo: no display found; running headless\nkarvo: screenshot written to ", 0), 0u) << r.out;
    const auto at = r.out.find("written to ");
    ASSERT_NE(at, std::string::npos);
    // "written to " is 11 characters long, so the path begins at + 11.
    std::string path = r.out.substr(at + 11);
    // Cuts at the end of the line; without a newline, erase would throw.
    path.erase(path.find('\n'));
    Image img;
    ASSERT_TRUE(ReadPng(path, img)) << path;
    EXPECT_EQ(img.At(60, 100), kNavy) << "the program's first pane";
    // The program chose this path itself, so the test deletes the picture instead of relying on
    // the temporary folder.
    std::filesystem::remove(path);
    EXPECT_TRUE(std::filesystem::exists(root() / "Program Files" / "Karvo")) << "the device got its program folder";
}

}  // namespace
