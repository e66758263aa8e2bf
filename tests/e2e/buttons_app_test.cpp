// Hardware buttons end to end: actions bound in "buttons.ini" carried out
// from the application buttons of the headless device, two actions on one
// key, and the buttons given back while another window is in front.
#include "karvo_run.h"

#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using karvo_test::DumpOf;
using karvo_test::StateDump;

// Each pane's "active" flag in the dump, in pane order.
std::vector<bool> ActiveFlags(const std::string& json) {
    const StateDump dump = DumpOf(json);
    std::vector<bool> flags;
    for (const auto& pane : dump["panes"].Elements()) flags.push_back(pane["active"].Bool());
    return flags;
}

// The class of the front top-level window.
// The class of the front window below the shell's own topmost ones (the
// task bar and the input panel stay in front of every program window).
std::string FrontClass(const std::string& json) {
    const StateDump dump = DumpOf(json);
    for (const auto& w : dump["windows"].Elements()) {
        const std::string cls = w["class"].Utf8();
        if (cls != "HHTaskBar" && cls != "SipWndClass") return cls;
    }
    return std::string();
}

// Whether any pane is maximized.
bool AnyMaximized(const StateDump& dump) {
    for (const auto& pane : dump["panes"].Elements())
        if (pane["maximized"].Bool()) return true;
    return false;
}

class ButtonsE2eTest : public ::testing::Test {
protected:
    // A device made by a first start, then given `buttonsIni` (ASCII text,
    // stored as UTF-16 with a byte-order mark as the program writes it).
    void MakeDevice(const std::string& buttonsIni) {
        std::filesystem::create_directories(dir / "device");
        dir.Write("first.txt", "quit\n");
        const auto r = Run("first.txt");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        dir.WriteSettings("buttons.ini", buttonsIni);
    }
    KarvoResult Run(const std::string& script) {
        return RunKarvo({"--headless", "--root", (dir / "device").string(), "--script", (dir / script).string()});
    }
    std::string Path(const char* name) const { return (dir / name).string(); }

    TempFolder dir;
};

TEST_F(ButtonsE2eTest, ApplicationButtonsRunTheirActionsOnlyWhileTheProgramIsInFront) {
    // APP1 switches panes; APP2 is Exit, which asks first (`conf_exit` is on).
    MakeDevice("switch_panels = 193;\nexit = 194;\n");
    dir.Write("script.txt",
              "wait 300\n"
              "key APP1\n"
              "dump " +
                  Path("switched.json") +
                  "\n"
                  "key APP2\n"
                  "wait 100\n"
                  "key APP1\n"
                  "dump " +
                  Path("asking.json") +
                  "\n"
                  "key ESCAPE\n"
                  "wait 100\n"
                  "key APP1\n"
                  "dump " +
                  Path("back.json") +
                  "\n"
                  "key APP2\n"
                  "wait 100\n"
                  "key RETURN\n"
                  "wait 100\n"
                  "dump " +
                  Path("too_late.json") + "\n");
    const auto r = Run("script.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    EXPECT_EQ(ActiveFlags(dir.Read("switched.json")), (std::vector<bool>{false, true}));
    const std::string asking = dir.Read("asking.json");
    EXPECT_EQ(FrontClass(asking), "#32770") << "the Exit question is in front";
    EXPECT_EQ(ActiveFlags(asking), (std::vector<bool>{false, true})) << "APP1 reached the program behind the box";
    EXPECT_EQ(ActiveFlags(dir.Read("back.json")), (std::vector<bool>{true, false})) << "No keeps it running";
    EXPECT_FALSE(std::filesystem::exists(dir / "too_late.json")) << "Yes ends the program";
}

TEST_F(ButtonsE2eTest, TwoActionsOnOneKeyRunTheFirstInDispatchOrder) {
    // `maximize_panel` comes first in the file, `toggle_fullscreen` first
    // for the dispatcher.
    MakeDevice("maximize_panel = 195;\ntoggle_fullscreen = 195;\n");
    dir.Write("script.txt",
              "wait 300\n"
              "key APP3\n"
              "wait 100\n"
              "dump " +
                  Path("after.json") +
                  "\n"
                  "quit\n");
    const auto r = Run("script.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const StateDump after = DumpOf(dir.Read("after.json"));
    ASSERT_EQ(after.PaneCount(), 2u);
    EXPECT_TRUE(after["fullscreen"].Bool());
    EXPECT_FALSE(AnyMaximized(after));
}

}  // namespace
