// Reference images of what keeps every control within reach, on both
// densities: the Find page scrolled above the input panel with its scroll
// bar, the drive menu with more bookmarks than the screen holds and a name
// shortened to the screen's width, and detailed views side by side on a
// landscape screen with their names shown (the date column given up).
// The clock and the free-space figures of the host's disk are blanked.
#include "karvo_run.h"
#include "support/dump_reader.h"
#include "support/reference_image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace karvo_test {
namespace {

namespace fs = std::filesystem;

// Each test prepares a device folder, writes settings or files into it, and drives the program
// headless through a script. The program writes screenshots and state dumps, and the screenshots
// are compared with reference images named by screen size. Where a tap depends on the layout, a
// first run dumps the window rectangles and a second run, started afresh on the same device, taps
// the point worked out from them. The test parameter is the scale, 1 or 2, and it multiplies
// screen sizes and blanked areas alike.
class ScreenReachReferencesTest : public ::testing::TestWithParam<int> {
protected:
    int scale() const { return GetParam(); }
    std::string Screen(int w, int h) const { return std::to_string(w * scale()) + "x" + std::to_string(h * scale()); }
    // Overwrites s.txt on each call, so one script exists at a time. A non-empty script must end
    // with a newline, or its last command would run into "quit". TZ=UTC keeps displayed file times
    // independent of the host's zone.
    KarvoResult Run(const std::string& screen, const std::string& script) {
        dir.Write("s.txt", "wait 300\n" + script + "quit\n");
        return RunKarvo({"--headless", "--screen", screen, "--root", (dir / "device").string(), "--script",
                         (dir / "s.txt").string()},
                        {"TZ=UTC"});
    }
    // Deletes the whole device folder before a first start on it, so anything a test puts under
    // "device" has to be written after this call.
    void MakeDevice(const std::string& screen) {
        fs::remove_all(dir / "device");
        fs::create_directories(dir / "device");
        ASSERT_EQ(Run(screen, "").exitCode, 0);
    }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    // A failed read is recorded without stopping the test; the image then normally has zero width
    // and the blanking is skipped.
    Image Shot(const std::string& name) const {
        Image shot;
        EXPECT_TRUE(ReadPng(dir / name, shot)) << name;
        if (shot.width) BlankOut(shot, RECT{0, 0, shot.width, 26 * scale()});  // the clock
        return shot;
    }
    std::string Suffix() const { return scale() == 1 ? "_240x320" : "_480x640"; }
    TempFolder dir;
};

TEST_P(ScreenReachReferencesTest, FindPageScrolledAboveTheInputPanel) {
    const std::string screen = Screen(240, 320);
    MakeDevice(screen);
    dir.WriteSettings("buttons.ini", "operation_search = 193;\n");
    ASSERT_EQ(Run(screen, "key APP1\nwait 100\ndump " + At("open.json") + "\n").exitCode, 0);
    const StateDump open = DumpFile(dir / "open.json");
    const JsonValue* bar = nullptr;
    // Keeps the first visible scroll bar; the pointer refers into `open`, which must outlive it.
    for (const JsonValue* w : open.AllWindows())
        if ((*w)["class"].Utf8() == "SCROLLBAR" && (*w)["visible"].Bool() && !bar) bar = w;
    ASSERT_NE(bar, nullptr);
    const DumpRect b = (*bar)["rect"].Rect();
    // Aims at the square at the bar's lower end, taking its height to equal the bar's width: a
    // rect of {228, 50, 240, 200} gives x = 234 and y = 200 - 6 = 194.
    const std::string down =
        "tap " + std::to_string((b[0] + b[2]) / 2) + " " + std::to_string(b[3] - (b[2] - b[0]) / 2) + "\nwait 50\n";
    ASSERT_EQ(Run(screen, "key APP1\nwait 100\n" + down + down + "shot " + At("find.png") + "\n").exitCode, 0);
    EXPECT_TRUE(MatchesReference(Shot("find.png"), "reach_find_panel" + Suffix()));
}

TEST_P(ScreenReachReferencesTest, DriveMenuWithMoreBookmarksThanTheScreenHolds) {
    const std::string screen = Screen(240, 320);
    MakeDevice(screen);
    fs::create_directories(dir / "device/Keep");
    // The 100-letter name is the one to be shortened; the 30 after it overfill the menu. All point
    // to the folder created above.
    std::string recent = "recent_bookmark \"" + std::string(100, 'N') + "\" \"\\Keep\\\";\n";
    for (int i = 0; i < 30; ++i) recent += "recent_bookmark \"Mark " + std::to_string(i) + "\" \"\\Keep\\\";\n";
    dir.WriteSettings("recent.txt", recent);
    ASSERT_EQ(Run(screen, "dump " + At("start.json") + "\n").exitCode, 0);
    const StateDump start = DumpFile(dir / "start.json");
    const JsonValue* pane = start.FindWindow("PanelClass");
    ASSERT_NE(pane, nullptr);
    const JsonValue* drive = FindControl(*pane, 2);
    ASSERT_NE(drive, nullptr);
    const std::string open = "tap " + ScriptPoint((*drive)["rect"].Rect()) + "\nwait 100\n";
    // Dump and shot come from the same run with the menu open, so the item's rectangle matches the
    // pixels blanked below.
    ASSERT_EQ(Run(screen, open + "dump " + At("menu.json") + "\nshot " + At("menu.png") + "\n").exitCode, 0);
    const StateDump menu = DumpFile(dir / "menu.json");
    const JsonValue* popup = menu.FindWindow("#32768");
    ASSERT_NE(popup, nullptr);
    Image shot = Shot("menu.png");
    // "My Device" shows the free space of the host's disk.
    const JsonValue* device = ItemWithId(*popup, 180);
    ASSERT_NE(device, nullptr);
    const DumpRect d = (*device)["rect"].Rect();
    BlankOut(shot, RECT{d[0], d[1], d[2], d[3]});
    EXPECT_TRUE(MatchesReference(shot, "reach_drive_menu" + Suffix()));
}

TEST_P(ScreenReachReferencesTest, DetailedViewsSideBySideShowTheirNames) {
    const std::string screen = Screen(320, 240);
    MakeDevice(screen);
    fs::create_directories(dir / "device/d");
    for (const char* name : {"notes.txt", "report-2026.pdf", "photo.jpg"}) {
        dir.Write(std::string("device/d/") + name, std::string(1000, 'x'));
        using namespace std::chrono;
        // 10:19 UTC, 37140 seconds into the day. Fixed times and 1000-byte sizes keep the listed
        // details the same on every run.
        fs::last_write_time(dir / "device/d" / name, file_clock::from_sys(sys_seconds{sys_days{2025y / 11 / 30}} +
                                                                          seconds(10 * 3600 + 19 * 60)));
    }
    // The splitter position is in screen pixels, so it scales too: 120 of 320, or 240 of 640.
    dir.WriteSettings("config.ini",
                      "file_pane_1_path = \"\\d\\\";\nfile_pane_2_path = \"\\d\\\";\nfile_pane_1_view = 3;\n"
                      "file_pane_2_view = 4;\nsplitter_x = " +
                          std::to_string(120 * scale()) + ";\n");
    ASSERT_EQ(Run(screen, "key DOWN\nwait 50\nshot " + At("detailed.png") + "\n").exitCode, 0);
    Image shot = Shot("detailed.png");
    // Suffix() names the portrait sizes, so the landscape ones are spelled out here.
    EXPECT_TRUE(
        MatchesReference(shot, "reach_detailed_landscape" + std::string(scale() == 1 ? "_320x240" : "_640x480")));
}

INSTANTIATE_TEST_SUITE_P(Densities, ScreenReachReferencesTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? std::string("Low") : std::string("High"); });

}  // namespace
}  // namespace karvo_test
