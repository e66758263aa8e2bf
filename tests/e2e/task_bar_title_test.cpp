// The task bar's title follows the foreground window at once: the Options
// and Find sheets show their titles while open, and the main window's title
// is back in the very next frame after the sheet closes; checked on the
// framebuffer's task bar and on the dump's front window.
#include "karvo_run.h"
#include "support/dump_reader.h"
#include "support/reference_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace karvo_test {
namespace {

// The title part of the task bar, left of the clock.
Image TitleArea(const Image& shot, int scale) {
    Image part(120 * scale, 26 * scale);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) part.At(x, y) = shot.At(x, y);
    return part;
}

// The front window below the shell's topmost ones.
std::string FrontTitle(const StateDump& dump) {
    for (const JsonValue& w : dump["windows"].Elements()) {
        const std::string cls = w["class"].Utf8();
        if (cls != "HHTaskBar" && cls != "SipWndClass" && cls != "menu_worker") return w["text"].Utf8();
    }
    return "<none>";
}

// Runs on the screen of the parameter, on a device in a folder of its own.
class TaskBarTitleE2eTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { std::filesystem::create_directories(dir / "device"); }
    KarvoResult Run(const std::string& script) {
        dir.Write("s.txt", script);
        return RunKarvo({"--headless", "--screen", screen, "--root", (dir / "device").string(), "--script",
                         (dir / "s.txt").string()});
    }
    std::string At(const std::string& name) const { return (dir / name).string(); }

    const std::string screen = GetParam();
    const int scale = screen == "480x640" ? 2 : 1;
    TempFolder dir;
};

TEST_P(TaskBarTitleE2eTest, SheetsShowTheirTitleAndTheMainTitleReturnsAtOnce) {
    ASSERT_EQ(Run("wait 300\ndump " + At("start.json") + "\nquit\n").exitCode, 0);
    const StateDump start = DumpFile(dir / "start.json");
    const JsonValue* bar = start.FindWindow("menu_worker");
    ASSERT_NE(bar, nullptr);
    std::string script = "wait 300\nshot " + At("main.png") + "\n";
    for (const char* tool : {"Options", "Find file(s)"}) {
        const JsonValue* item = ItemWithText(*bar, tool);
        ASSERT_NE(item, nullptr) << tool;
        const std::string name = tool[0] == 'O' ? "options" : "find";
        script += "tap " + ScriptPoint((*item)["rect"].Rect()) + "\nwait 100\nshot " + At(name + ".png") + "\ndump " +
                  At(name + ".json") + "\nkey ESCAPE\nwait 20\nshot " + At(name + "_closed.png") + "\nwait 200\n";
    }
    const auto r = Run(script + "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    Image main, open, closed;
    ASSERT_TRUE(ReadPng(dir / "main.png", main));
    for (const auto& [name, title] : {std::pair{"options", "Options"}, {"find", "Find"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FrontTitle(DumpFile(dir / (std::string(name) + ".json"))), title);
        ASSERT_TRUE(ReadPng(dir / (std::string(name) + ".png"), open));
        ASSERT_TRUE(ReadPng(dir / (std::string(name) + "_closed.png"), closed));
        EXPECT_NE(TitleArea(open, scale).pixels, TitleArea(main, scale).pixels) << "the sheet's title shows";
        const Image titleArea = TitleArea(open, scale);
        size_t ink = 0;
        for (uint32_t p : titleArea.pixels) ink += p != titleArea.pixels.front();
        EXPECT_GT(ink, 20u) << "the title is not blank";
        EXPECT_EQ(TitleArea(closed, scale).pixels, TitleArea(main, scale).pixels)
            << "the main window's title is back 20 ms after the sheet closed";
    }
}

// A turn of the screen with a sheet open leaves the sheet in front: its
// title stays on the task bar, and the input panel it asked for stays up.
TEST_P(TaskBarTitleE2eTest, ATurnWithASheetOpenKeepsTheSheetInFront) {
    ASSERT_EQ(Run("wait 300\ndump " + At("start.json") + "\nquit\n").exitCode, 0);
    const StateDump start = DumpFile(dir / "start.json");
    const JsonValue* bar = start.FindWindow("menu_worker");
    ASSERT_NE(bar, nullptr);
    const JsonValue* find = ItemWithText(*bar, "Find file(s)");
    ASSERT_NE(find, nullptr);
    const auto r = Run("wait 300\ntap " + ScriptPoint((*find)["rect"].Rect()) + "\nwait 300\nshot " + At("open.png") +
                       "\ndump " + At("open.json") + "\nrotate\nwait 500\nshot " + At("turned.png") + "\ndump " +
                       At("turned.json") + "\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const StateDump open = DumpFile(dir / "open.json");
    const StateDump turned = DumpFile(dir / "turned.json");
    EXPECT_EQ(FrontTitle(turned), "Find");
    EXPECT_EQ(turned["input_panel"]["visible"].Bool(), open["input_panel"]["visible"].Bool());
    Image before, after;
    ASSERT_TRUE(ReadPng(dir / "open.png", before));
    ASSERT_TRUE(ReadPng(dir / "turned.png", after));
    EXPECT_EQ(TitleArea(after, scale).pixels, TitleArea(before, scale).pixels) << "the task bar still reads Find";
}

INSTANTIATE_TEST_SUITE_P(Screens, TaskBarTitleE2eTest, ::testing::Values("240x320", "480x640"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace karvo_test
