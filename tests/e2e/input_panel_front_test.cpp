// The input panel in front for every text dialog, however many came before:
// Rename, Create folder and Select by mask opened one after another (each
// cancelled), the panel listed in front of the dialog and the main window,
// and its keys on the framebuffer the same as for the first dialog.
#include "karvo_run.h"
#include "support/dump_reader.h"
#include "support/reference_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace karvo_test {
namespace {

namespace fs = std::filesystem;

// Where the panel sits among the top-level windows (0 is the front), or -1.
int StackPlace(const StateDump& dump, std::string_view cls) {
    int place = 0;
    for (const JsonValue& w : dump["windows"].Elements()) {
        if (w["class"].Utf8() == cls) return place;
        ++place;
    }
    return -1;
}

// The pixels of `r` of the picture.
Image Part(const Image& image, const DumpRect& r) {
    Image part(r[2] - r[0], r[3] - r[1]);
    for (int y = r[1]; y < r[3]; ++y)
        for (int x = r[0]; x < r[2]; ++x) part.At(x - r[0], y - r[1]) = image.At(x, y);
    return part;
}

class InputPanelFrontE2eTest : public ::testing::TestWithParam<const char*> {};

TEST_P(InputPanelFrontE2eTest, ThirdTextDialogInARowStillHasThePanelDrawnInFront) {
    TempFolder dir;
    fs::create_directories(dir / "device");
    const auto run = [&](const std::string& script) {
        dir.Write("s.txt", script);
        return RunKarvo({"--headless", "--screen", GetParam(), "--root", (dir / "device").string(), "--script",
                         (dir / "s.txt").string()});
    };
    ASSERT_EQ(run("quit\n").exitCode, 0);
    fs::create_directories(dir / "device/d");
    dir.Write("device/d/a.txt", "a");
    dir.WriteSettings("config.ini", "file_pane_1_path = \"\\d\\\";\n");
    dir.WriteSettings("buttons.ini", "operation_rename = 193;\noperation_mkdir = 194;\nfilter_select_filter = 195;\n");
    const auto at = [&](const char* name) { return (dir / name).string(); };
    const std::string script =
        "wait 300\nkey DOWN\nwait 50\n"
        "key APP1\nwait 200\nshot " +
        at("first.png") + "\ndump " + at("first.json") +
        "\nkey ESCAPE\nwait 200\n"
        "key APP2\nwait 200\nkey ESCAPE\nwait 200\n"
        "key APP3\nwait 200\nshot " +
        at("third.png") + "\ndump " + at("third.json") + "\nkey ESCAPE\nwait 200\nquit\n";
    const auto r = run(script);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const StateDump first = DumpFile(dir / "first.json");
    const StateDump third = DumpFile(dir / "third.json");
    for (const StateDump* dump : {&first, &third}) {
        ASSERT_TRUE((*dump)["input_panel"]["visible"].Bool());
        ASSERT_NE(dump->FindWindow("#32770"), nullptr) << "a text dialog is open";
        const int panel = StackPlace(*dump, "SipWndClass");
        ASSERT_GE(panel, 0);
        EXPECT_LT(panel, StackPlace(*dump, "#32770")) << "the panel is in front of the dialog";
        EXPECT_LT(panel, StackPlace(*dump, "FileManagerClass")) << "and of the main window";
    }
    const DumpRect rect = (*third.FindWindow("SipWndClass"))["rect"].Rect();
    ASSERT_EQ(rect, (*first.FindWindow("SipWndClass"))["rect"].Rect());
    Image a, b;
    ASSERT_TRUE(ReadPng(dir / "first.png", a));
    ASSERT_TRUE(ReadPng(dir / "third.png", b));
    EXPECT_EQ(Part(a, rect).pixels, Part(b, rect).pixels) << "the third dialog's panel draws the same keys";
    // The keys are drawn: the panel is not one flat colour.
    const Image keys = Part(b, rect);
    size_t differing = 0;
    for (uint32_t p : keys.pixels) differing += p != keys.pixels.front();
    EXPECT_GT(differing, keys.pixels.size() / 50);
}

INSTANTIATE_TEST_SUITE_P(Screens, InputPanelFrontE2eTest, ::testing::Values("240x320", "480x640", "320x240"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace karvo_test
