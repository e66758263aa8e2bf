// Copy and move end to end: the Copy/Move dialog opened from an
// application button, the progress window, a question answered by taps,
// Cancel tapped on the progress window's menu bar, and a move within the
// device; the files read on the host, the windows and panes from the dump.
#include "karvo_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Control {
    bool found = false;
    std::string text;
    int x = 0, y = 0;  // the centre
};

// Control `id` of the frontmost dialog in the dump.
Control DialogControl(const std::string& json, int id) {
    const auto start = json.find("\"class\": \"#32770\"");
    Control c;
    if (start == std::string::npos) return c;
    const std::regex re("\"id\": " + std::to_string(id) + ", \"text\": \"((?:[^\"\\\\]|\\\\.)*)\", "
                        "\"rect\": \\[(-?\\d+), (-?\\d+), (-?\\d+), (-?\\d+)\\]");
    std::smatch m;
    const std::string rest = json.substr(start);
    if (!std::regex_search(rest, m, re)) return c;
    c.found = true;
    c.text = m[1];
    c.x = (std::stoi(m[2]) + std::stoi(m[4])) / 2;
    c.y = (std::stoi(m[3]) + std::stoi(m[5])) / 2;
    return c;
}

bool HasDialog(const std::string& json) { return json.find("\"class\": \"#32770\"") != std::string::npos; }

int MarkedCount(const std::string& json) {
    static const std::regex count(R"("marked_count": (\d+))");
    std::smatch m;
    return std::regex_search(json, m, count) ? std::stoi(m[1]) : -1;
}

std::string Tap(const Control& c) { return "tap " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n"; }

bool HasTemporaries(const fs::path& dir) {
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().filename().string().rfind(".karvo~", 0) == 0) return true;
    return false;
}

class CopyMoveE2eTest : public ::testing::Test {
protected:
    // A device with pane 1 on "\src\" holding the folder Sub (two files),
    // pane 2 on "\dst\", Copy/Move on APP1 and "Select filter" on APP2.
    void SetUp() override {
        fs::create_directories(dir / "device");
        dir.Write("first.txt", "quit\n");
        ASSERT_EQ(Run("first.txt").exitCode, 0);
        fs::create_directories(dir / "device/src/Sub");
        fs::create_directories(dir / "device/dst");
        dir.Write("device/src/Sub/b.txt", "new");
        dir.Write("device/src/Sub/c.bin", std::string(3 << 20, 'c'));
        WriteSettings("config.ini", "file_pane_1_path = \"\\src\\\";\nfile_pane_2_path = \"\\dst\\\";\n"
                                    "filter_include_folders = true;\n");
        WriteSettings("buttons.ini", "operation_copymove = 193;\nfilter_select_filter = 194;\n");
    }
    void WriteSettings(const std::string& name, const std::string& text) const {
        std::string bytes = "\xFF\xFE";
        for (char c : text) {
            bytes.push_back(c);
            bytes.push_back('\0');
        }
        dir.Write("device/Program Files/Karvo/" + name, bytes);
    }
    std::string ReadSettings(const std::string& name) const {
        const std::string bytes = dir.Read("device/Program Files/Karvo/" + name);
        std::string text;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) text.push_back(bytes[i]);
        return text;
    }
    KarvoResult Run(const std::string& script) {
        return RunKarvo({"--headless", "--root", (dir / "device").string(), "--script", (dir / script).string()});
    }
    std::string Dump(const char* name) const { return "dump " + (dir / name).string() + "\n"; }
    // Marks everything in pane 1 and opens the Copy/Move dialog.
    std::string Open() const { return "wait 300\nkey APP2\nwait 100\nkey RETURN\nwait 100\nkey APP1\nwait 100\n"; }

    TempFolder dir;
};

TEST_F(CopyMoveE2eTest, CopyToTheOtherPaneUnmarksRefreshesAndRemembers) {
    dir.Write("script.txt", Open() + Dump("open.json") + "key RETURN\nwait 2000\n" + Dump("done.json") + "quit\n");
    const auto r = Run("script.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string open = dir.Read("open.json");
    EXPECT_EQ(MarkedCount(open), 1);
    EXPECT_EQ(DialogControl(open, 1186).text, "Copy/Move");
    EXPECT_EQ(DialogControl(open, 1053).text, "Sub");
    EXPECT_EQ(DialogControl(open, 1187).text, "\\\\dst\\\\");
    EXPECT_EQ(DialogControl(open, 1188).text, "Copy");
    EXPECT_EQ(DialogControl(open, 1189).text, "Move");

    const std::string done = dir.Read("done.json");
    EXPECT_FALSE(HasDialog(done));
    EXPECT_EQ(MarkedCount(done), 0) << "the finished entry lost its mark";
    EXPECT_NE(done.find("\"path\": \"\\\\dst\\\\\""), std::string::npos);
    EXPECT_NE(done.find("\"name\": \"Sub\", \"folder\": true"), std::string::npos);
    EXPECT_EQ(dir.Read("device/dst/Sub/b.txt"), "new");
    EXPECT_EQ(dir.Read("device/dst/Sub/c.bin"), dir.Read("device/src/Sub/c.bin"));
    EXPECT_FALSE(HasTemporaries(dir / "device/dst"));
    EXPECT_NE(ReadSettings("recent.txt").find("recent_copymove \"\\dst\\\";"), std::string::npos);
}

TEST_F(CopyMoveE2eTest, AnExistingFileIsAskedAboutAndTheTappedAnswerHolds) {
    fs::create_directories(dir / "device/dst/Sub");
    // Where the question's buttons lie, from a first look.
    dir.Write("device/dst/Sub/b.txt", "old");
    dir.Write("look.txt", Open() + "key RETURN\nwait 500\n" + Dump("question.json") + "quit\n");
    ASSERT_EQ(Run("look.txt").exitCode, 0);
    const std::string question = dir.Read("question.json");
    EXPECT_EQ(DialogControl(question, 1169).text, "Can't copy");
    EXPECT_EQ(DialogControl(question, 1167).text, "Destination already exists");
    EXPECT_EQ(DialogControl(question, 1090).text, "\\\\src\\\\Sub\\\\b.txt");
    EXPECT_EQ(DialogControl(question, 1091).text, "\\\\dst\\\\Sub\\\\b.txt");
    EXPECT_EQ(DialogControl(question, 1174).text, "Overwrite all");
    const Control skip = DialogControl(question, 1175), overwrite = DialogControl(question, 1173);
    ASSERT_TRUE(skip.found && overwrite.found);
    EXPECT_EQ(dir.Read("device/dst/Sub/b.txt"), "old") << "nothing replaced while asking";

    for (const auto& [button, expected] : {std::pair{skip, "old"}, std::pair{overwrite, "new"}}) {
        fs::remove(dir / "device/dst/Sub/c.bin");
        dir.Write("device/dst/Sub/b.txt", "old");
        dir.Write("script.txt", Open() + "key RETURN\nwait 500\n" + Tap(button) + "wait 2000\n" + Dump("done.json") + "quit\n");
        ASSERT_EQ(Run("script.txt").exitCode, 0);
        EXPECT_FALSE(HasDialog(dir.Read("done.json")));
        EXPECT_EQ(dir.Read("device/dst/Sub/b.txt"), expected);
        EXPECT_EQ(fs::file_size(dir / "device/dst/Sub/c.bin"), size_t{3} << 20);
        EXPECT_FALSE(HasTemporaries(dir / "device/dst"));
    }
}

TEST_F(CopyMoveE2eTest, CancelTappedDuringTheCopyLeavesNoPartialFile) {
    dir.Write("device/src/Sub/c.bin", std::string(200 << 20, 'c'));
    dir.Write("script.txt", Open() + "key RETURN\nwait 1\n" + Dump("progress.json") + "tap 25 307\nwait 100\n" +
                                Dump("cancelled.json") + "quit\n");
    ASSERT_EQ(Run("script.txt").exitCode, 0);
    const std::string progress = dir.Read("progress.json");
    EXPECT_EQ(DialogControl(progress, 1116).text, "Copying files");
    EXPECT_NE(DialogControl(progress, 1066).text.find("Sub"), std::string::npos);
    EXPECT_NE(DialogControl(progress, 1070).text.find(" of 200.0 M"), std::string::npos)
        << DialogControl(progress, 1070).text;
    EXPECT_NE(progress.find("{\"text\": \"Cancel\", \"id\": 2"), std::string::npos) << "the menu bar offers Cancel";
    const std::string cancelled = dir.Read("cancelled.json");
    EXPECT_FALSE(HasDialog(cancelled));
    EXPECT_FALSE(fs::exists(dir / "device/dst/Sub/c.bin"));
    EXPECT_FALSE(HasTemporaries(dir / "device/dst"));
    EXPECT_EQ(fs::file_size(dir / "device/src/Sub/c.bin"), size_t{200} << 20);
}

TEST_F(CopyMoveE2eTest, MoveWithinTheDeviceRenamesTheFolder) {
    dir.Write("look.txt", Open() + Dump("open.json") + "key ESCAPE\nwait 100\nquit\n");
    ASSERT_EQ(Run("look.txt").exitCode, 0);
    const Control move = DialogControl(dir.Read("open.json"), 1189);
    ASSERT_TRUE(move.found);
    dir.Write("script.txt", Open() + Tap(move) + "wait 500\n" + Dump("done.json") + "quit\n");
    ASSERT_EQ(Run("script.txt").exitCode, 0);
    EXPECT_FALSE(HasDialog(dir.Read("done.json")));
    EXPECT_FALSE(fs::exists(dir / "device/src/Sub"));
    EXPECT_EQ(dir.Read("device/dst/Sub/b.txt"), "new");
    EXPECT_EQ(MarkedCount(dir.Read("done.json")), 0);
}

}  // namespace
