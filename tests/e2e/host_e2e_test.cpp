// The karvo binary run headless: scripts, dumps, screenshots of the
// demonstration window, and the emulator's bad-input rules.
#include "karvo_run.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class HostE2eTest : public ::testing::Test {
protected:
    // Runs a script on a device rooted in a temporary folder.
    KarvoResult RunScript(const std::string& script, std::vector<std::string> extra = {}) {
        dir.Write("script.txt", script);
        std::vector<std::string> args{"--headless", "--root", root().string(), "--script", (dir / "script.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunKarvo(args);
    }
    std::filesystem::path root() const {
        std::filesystem::create_directories(dir / "device");
        return dir / "device";
    }
    TempFolder dir;
};

constexpr uint32_t kNavy = 0x000080;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0xC0C0C0;
constexpr uint32_t kGreen = 0x008000;
constexpr uint32_t kBlue = 0x0000FF;

int CountIn(const Image& img, int left, int top, int right, int bottom, uint32_t colour, bool equal) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) n += (img.At(x, y) == colour) == equal;
    }
    return n;
}

TEST_F(HostE2eTest, DemonstrationWindowShowsWhatItMust) {
    const std::string before = (dir / "before.png").string();
    const std::string after = (dir / "after.png").string();
    const auto r = RunScript("shot " + before + "\nwait 1000\ntap 120 140\nshot " + after + "\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Image a;
    Image b;
    ASSERT_TRUE(ReadPng(before, a));
    ASSERT_TRUE(ReadPng(after, b));
    ASSERT_EQ(a.width, 240);
    ASSERT_EQ(a.height, 320);
    // The title band: navy with white text in it.
    EXPECT_EQ(a.At(2, 2), kNavy);
    EXPECT_EQ(a.At(239, 25), kNavy);
    EXPECT_EQ(a.At(0, 26), kWhite);
    EXPECT_GT(CountIn(a, 90, 4, 150, 22, kWhite, true), 20) << "the title is drawn";
    EXPECT_EQ(CountIn(a, 0, 4, 80, 22, kWhite, true), 0) << "and centred";
    // The clock line holds dark text.
    EXPECT_GT(CountIn(a, 8, 40, 120, 60, kWhite, false), 20);
    // The bar: frame, and empty at start.
    EXPECT_EQ(a.At(8, 70), 0u);
    EXPECT_EQ(a.At(231, 85), 0u);
    EXPECT_EQ(a.At(9, 71), kWhite);
    // The box, grey until tapped, then green.
    EXPECT_EQ(a.At(62, 112), kGrey);
    EXPECT_EQ(b.At(62, 112), kGreen);
    EXPECT_EQ(b.At(179, 169), kGreen);
    EXPECT_EQ(b.At(180, 170), kWhite);
    // After one second the 200 ms timer moved the bar five of its twenty
    // steps: 222 * 5 / 20 = 55 pixels of its inside.
    EXPECT_EQ(b.At(9, 78), kBlue);
    EXPECT_EQ(b.At(9 + 54, 78), kBlue);
    EXPECT_EQ(b.At(9 + 55, 78), kWhite);
}

TEST_F(HostE2eTest, DumpRoundTripAndRotation) {
    const std::string d1 = (dir / "d1.json").string();
    const std::string d2 = (dir / "d2.json").string();
    const auto r = RunScript("wait 2500\ntap 100 150\ndump " + d1 + "\nrotate\nwait 10\ndump " + d2 + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string j1 = dir.Read("d1.json");
    EXPECT_EQ(j1.rfind("{\"screen\": {\"width\": 240, \"height\": 320}, \"time_ms\": 2500, \"fullscreen\": false, "
                       "\"input_panel\": {\"visible\": false}, \"cursor\": \"arrow\", \"windows\": [{\"class\": "
                       "\"KarvoDemo\", \"id\": 0, \"text\": \"Karvo\", \"rect\": [0, 0, 240, 320]",
                       0),
              0u)
        << j1;
    EXPECT_NE(j1.find("\"text\": \"Device time: 2 s\""), std::string::npos);
    EXPECT_NE(j1.find("\"id\": 4, \"text\": \"Tapped once\", \"rect\": [60, 110, 180, 170]"), std::string::npos);
    EXPECT_NE(j1.find("\"panes\": []}"), std::string::npos);
    const std::string j2 = dir.Read("d2.json");
    EXPECT_NE(j2.find("\"screen\": {\"width\": 320, \"height\": 240}, \"time_ms\": 2510"), std::string::npos);
    EXPECT_NE(j2.find("\"rect\": [0, 0, 320, 240]"), std::string::npos) << "the main window follows the rotation";
}

TEST_F(HostE2eTest, HoldRestsLongerThanHalfASecond) {
    const std::string d = (dir / "d.json").string();
    const auto r = RunScript("wait 100\nhold 120 140\ndump " + d + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string j = dir.Read("d.json");
    EXPECT_NE(j.find("\"time_ms\": 700"), std::string::npos) << j.substr(0, 120);
    EXPECT_NE(j.find("Tapped once"), std::string::npos) << "the release after the rest counts as the box's tap";
}

TEST_F(HostE2eTest, CardsComeAndGoAndBadCardCommandsStop) {
    std::filesystem::create_directories(dir / "card");
    auto r = RunScript("card insert Extra " + (dir / "card").string() + "\nwait 10\ncard remove Extra\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = RunScript("wait 10\ncard remove Nothing\nwait 10\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.rfind("karvo: script line 2: cannot remove the card", 0), 0u) << r.err;
}

TEST_F(HostE2eTest, BadScriptStopsWithLineAndReason) {
    const std::string shot = (dir / "never.png").string();
    const auto r = RunScript("shot " + shot + "\nwait 10\ntapp 3 4\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "karvo: " + (dir / "script.txt").string() + ":3: unknown command 'tapp'\n");
    EXPECT_FALSE(std::filesystem::exists(shot)) << "nothing runs from a bad script";
    const auto n = RunScript("wait 1O\n");
    EXPECT_EQ(n.exitCode, 2);
    EXPECT_NE(n.err.find(":1: bad number '1O' for MS"), std::string::npos) << n.err;
}

TEST_F(HostE2eTest, BadOptionsAreOneLineErrorsWithExitCode2) {
    const std::vector<std::vector<std::string>> cases{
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
    const auto r = RunKarvo({"--root", root().string()}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("karvo: no display found; running headless\nkarvo: screenshot written to ", 0), 0u) << r.out;
    const auto at = r.out.find("written to ");
    ASSERT_NE(at, std::string::npos);
    std::string path = r.out.substr(at + 11);
    path.erase(path.find('\n'));
    Image img;
    ASSERT_TRUE(ReadPng(path, img)) << path;
    EXPECT_EQ(img.At(2, 2), kNavy);
    std::filesystem::remove(path);
    EXPECT_TRUE(std::filesystem::exists(root() / "Program Files" / "Karvo")) << "the device got its program folder";
}

}  // namespace
