// The emulator on the user's own files: --host-cards, or the device's own
// setting, shows the home folder as the storage card "Home".
#include "karvo_run.h"

#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class HostCardsE2eTest : public ::testing::Test {
protected:
    HostCardsE2eTest() {
        fs::create_directories(dir / "home" / "Projects");
        dir.Write("home/todo.txt", "x");
        dir.Write("script.txt", "wait 300\ndump " + (dir / "root.json").string() + "\nkey RETURN\nwait 100\ndump " +
                                    (dir / "home.json").string() + "\nquit\n");
    }
    // Runs a new embedded device (kept in a data folder of the test's own,
    // with `deviceIni` as its settings) with the home folder of the test.
    KarvoResult Run(std::vector<std::string> extra, const std::string& deviceIni = {}) {
        const std::string data = "data" + std::to_string(++runs);
        fs::create_directories(dir / data / "karvo");
        if (!deviceIni.empty()) dir.Write(data + "/karvo/device.ini", deviceIni);
        std::vector<std::string> args{"--headless", "--script", (dir / "script.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunKarvo(args, {"HOME=" + (dir / "home").string(), "XDG_DATA_HOME=" + (dir / data).string()});
    }
    int runs = 0;
    static Names Listed(const fs::path& dump) {
        Names names;
        const karvo_test::StateDump state = karvo_test::DumpFile(dump);
        for (const karvo_test::JsonValue& e : state.Pane(0)["entries"].Elements()) names.push_back(e["name"].Utf8());
        return names;
    }
    TempFolder dir;
};

TEST_F(HostCardsE2eTest, TheOptionOrTheDeviceSettingShowsTheHomeFolderAsACard) {
    const auto without = Run({});
    ASSERT_EQ(without.exitCode, 0) << without.err;
    EXPECT_EQ(Listed(dir / "root.json"), (Names{"My Documents", "Program Files", "Storage Card", "Temp"}));

    const auto with = Run({"--host-cards"});
    ASSERT_EQ(with.exitCode, 0) << with.err;
    EXPECT_EQ(Listed(dir / "root.json"), (Names{"Home", "My Documents", "Program Files", "Storage Card", "Temp"}));
    // The cursor starts on the first entry: Home, opened with the action key.
    EXPECT_EQ(Listed(dir / "home.json"), (Names{"..", "Projects", "todo.txt"}));

    const auto setting = Run({}, "# the user's own files\nhost_cards = true\n");
    ASSERT_EQ(setting.exitCode, 0) << setting.err;
    EXPECT_TRUE(setting.err.empty()) << setting.err;
    EXPECT_EQ(Listed(dir / "root.json"), (Names{"Home", "My Documents", "Program Files", "Storage Card", "Temp"}));

    const auto bad = Run({}, "host_cards = maybe\n");
    ASSERT_EQ(bad.exitCode, 0) << bad.err;
    EXPECT_NE(bad.err.find("device.ini:1: not a device setting"), std::string::npos) << bad.err;
    EXPECT_EQ(Listed(dir / "root.json"), (Names{"My Documents", "Program Files", "Storage Card", "Temp"}));
}

TEST_F(HostCardsE2eTest, AHomeCardBesideACardNamedHomeGetsTheNextFreeName) {
    fs::create_directories(dir / "other");
    const auto r = Run({"--host-cards", "--card", "Home=" + (dir / "other").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Listed(dir / "root.json"),
              (Names{"Home", "Home2", "My Documents", "Program Files", "Storage Card", "Temp"}));
}

}  // namespace
