// The program folder a device gets from data/program on the first start:
// completed by a later start after an interrupted one, made through the
// device's own path rules.
#include "karvo_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every file the program folder gets, relative to it.
std::vector<fs::path> ProgramFiles() {
    const fs::path from = fs::path(KARVO_SOURCE_DIR) / "data" / "program";
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(from))
        if (e.is_regular_file() && e.path().filename() != ".keep") out.push_back(fs::relative(e.path(), from));
    return out;
}

class ProgramFolderTest : public ::testing::Test {
protected:
    KarvoResult Start() {
        fs::create_directories(root());
        dir.Write("script.txt", "wait 100\nquit\n");
        return RunKarvo({"--headless", "--root", root().string(), "--script", (dir / "script.txt").string()});
    }
    fs::path root() const { return dir / "device"; }
    TempFolder dir;
};

TEST_F(ProgramFolderTest, AStoppedFirstStartIsCompletedByTheNext) {
    const std::vector<fs::path> files = ProgramFiles();
    ASSERT_GE(files.size(), 4u) << "schemes and help";
    // As a start killed half-way leaves it: one scheme's colours (which the
    // user has since changed), a help file cut short under its temporary name.
    const fs::path program = root() / "Program Files" / "Karvo";
    fs::create_directories(program / "Colors" / "blue");
    dir.Write("device/Program Files/Karvo/Colors/blue/colors.ini", "mine");
    dir.Write("device/Program Files/Karvo/KRV.htm.tmp", "<html");

    const KarvoResult r = Start();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const fs::path& file : files) {
        ASSERT_TRUE(fs::exists(program / file)) << file;
        if (file != fs::path("Colors/blue/colors.ini")) {
            EXPECT_EQ(fs::file_size(program / file), fs::file_size(fs::path(KARVO_SOURCE_DIR) / "data/program" / file))
                << file;
        }
    }
    EXPECT_EQ(dir.Read("device/Program Files/Karvo/Colors/blue/colors.ini"), "mine") << "present files stay";
    for (const auto& e : fs::recursive_directory_iterator(root())) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// Real kills at moments spread over the first 10 ms of a first start, where
// the program folder is made; whatever each kill interrupted, the next start
// leaves every file whole and no partial one.
TEST_F(ProgramFolderTest, KilledFirstStartsAreCompletedByTheNext) {
    const std::vector<fs::path> files = ProgramFiles();
    const fs::path data = fs::path(KARVO_SOURCE_DIR) / "data" / "program";
    dir.Write("script.txt", "wait 100\nquit\n");
    const std::string script = (dir / "script.txt").string();
    for (int round = 0; round < 40; ++round) {
        fs::remove_all(root());
        fs::create_directories(root());
        const std::string rootText = root().string();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl(KARVO_BINARY, KARVO_BINARY, "--headless", "--root", rootText.c_str(), "--script", script.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        usleep(static_cast<useconds_t>(round * 250));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const KarvoResult r = Start();
        ASSERT_EQ(r.exitCode, 0) << "round " << round << ": " << r.err;
        const fs::path program = root() / "Program Files" / "Karvo";
        for (const fs::path& file : files) {
            ASSERT_TRUE(fs::exists(program / file)) << "round " << round << ": " << file;
            EXPECT_EQ(fs::file_size(program / file), fs::file_size(data / file)) << "round " << round << ": " << file;
        }
        for (const auto& e : fs::recursive_directory_iterator(root()))
            EXPECT_NE(e.path().extension(), ".tmp") << "round " << round << ": " << e.path();
    }
}

TEST_F(ProgramFolderTest, FoundInAnyCaseAndNeverOutsideTheDevice) {
    // Another case: no second folder.
    fs::create_directories(root() / "program files" / "karvo");
    KarvoResult r = Start();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> top;
    for (const auto& e : fs::directory_iterator(root())) top.push_back(e.path().filename().string());
    EXPECT_EQ(top, std::vector<std::string>{"program files"});
    std::vector<std::string> inside;
    for (const auto& e : fs::directory_iterator(root() / "program files"))
        inside.push_back(e.path().filename().string());
    EXPECT_EQ(inside, std::vector<std::string>{"karvo"});
    EXPECT_TRUE(fs::exists(root() / "program files" / "karvo" / "KRV.htm"));
    EXPECT_TRUE(fs::exists(root() / "program files" / "karvo" / "config.ini"));

    // A link that leads out of the device: nothing is written through it.
    fs::remove_all(root());
    fs::create_directories(root());
    fs::create_directories(dir / "outside");
    fs::create_directory_symlink(dir / "outside", root() / "Program Files");
    r = Start();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_empty(dir / "outside"));
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace
