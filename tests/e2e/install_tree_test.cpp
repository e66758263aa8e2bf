// cmake --install into a temporary prefix: the tree holds the program, its
// data, the desktop entry, the icon and the manual page, and the program
// installed there starts headless on a new device made from the installed
// data, wherever the prefix is moved, the source tree out of its way.
#include "karvo_run.h"

#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstallTreeTest, HoldsWhatItMustAndTheInstalledProgramRunsFromIt) {
    TempFolder dir;
    const fs::path build = fs::path(KARVO_BINARY).parent_path();
    const fs::path prefix = dir / "prefix";
    ASSERT_EQ(Shell("cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "' >'" +
                    (dir / "install.log").string() + "' 2>&1"),
              0)
        << Slurp(dir / "install.log");

    for (const char* file :
         {"bin/karvo", "share/karvo/program/KRV.htm", "share/karvo/program/Colors/blue/colors.ini",
          "share/karvo/program/Colors/blue/groups.ini", "share/karvo/device/My Documents/Welcome.txt",
          "share/karvo/card/Readme.txt", "share/applications/karvo.desktop",
          "share/icons/hicolor/scalable/apps/karvo.svg", "share/icons/hicolor/48x48/apps/karvo.png",
          "share/man/man1/karvo.1.gz", "share/doc/karvo/copyright", "share/doc/karvo/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    for (const char* folder : {"share/karvo/device/My Documents/Business", "share/karvo/device/Temp"})
        EXPECT_TRUE(fs::is_directory(prefix / folder)) << folder;
    for (const auto& entry : fs::recursive_directory_iterator(prefix / "share/karvo")) {
        EXPECT_NE(entry.path().filename(), ".keep") << entry.path();
        EXPECT_NE(entry.path().extension(), ".py") << entry.path();
    }

    const std::string desktop = Slurp(prefix / "share/applications/karvo.desktop");
    EXPECT_NE(desktop.find("\nExec=karvo --host-cards\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nCategories=Utility;FileManager;\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=karvo\n"), std::string::npos) << desktop;
    if (Shell("command -v desktop-file-validate >/dev/null") == 0) {
        EXPECT_EQ(Shell("desktop-file-validate '" + (prefix / "share/applications/karvo.desktop").string() + "'"), 0);
    }

    // The icon is a 48x48 picture.
    karvo_test::Image icon;
    ASSERT_TRUE(karvo_test::ReadPng((prefix / "share/icons/hicolor/48x48/apps/karvo.png").string(), icon));
    EXPECT_EQ(icon.width, 48);
    EXPECT_EQ(icon.height, 48);
    EXPECT_NE(Slurp(prefix / "share/icons/hicolor/scalable/apps/karvo.svg").find("<svg"), std::string::npos);

    // The manual page names every option and the script's commands.
    ASSERT_EQ(Shell("gzip -dc '" + (prefix / "share/man/man1/karvo.1.gz").string() + "' >'" +
                    (dir / "karvo.1").string() + "'"),
              0);
    const std::string manual = Slurp(dir / "karvo.1");
    for (const char* word :
         {"\\-\\-root", "\\-\\-card", "\\-\\-host\\-cards", "\\-\\-screen", "\\-\\-scale", "\\-\\-headless",
          "\\-\\-script", "tap", "hold", "card insert", "card remove", "dump", "shot", "rotate", "quit"})
        EXPECT_NE(manual.find(word), std::string::npos) << word;

    // Moved elsewhere, with a mark in its data that the source tree lacks:
    // a new device gets the mark, so the program read the installed data.
    const fs::path moved = dir / "elsewhere";
    fs::rename(prefix, moved);
    std::ofstream(moved / "share/karvo/device/Installed.txt") << "from the prefix";
    const std::string program = (moved / "bin/karvo").string();
    dir.Write("script.txt", "wait 300\ndump " + (dir / "start.json").string() + "\nquit\n");
    ASSERT_EQ(Shell("cd / && env HOME='" + (dir / "home").string() + "' XDG_DATA_HOME= DISPLAY= WAYLAND_DISPLAY= '" +
                    program + "' --headless --script '" + (dir / "script.txt").string() + "' >'" +
                    (dir / "run.log").string() + "' 2>&1"),
              0)
        << Slurp(dir / "run.log");
    const fs::path device = dir / "home/.local/share/karvo/device";
    EXPECT_EQ(Slurp(device / "Installed.txt"), "from the prefix");
    EXPECT_TRUE(fs::is_regular_file(device / "Program Files/Karvo/KRV.htm"));
    const karvo_test::StateDump dump = karvo_test::DumpFile(dir / "start.json");
    std::vector<std::string> names;
    for (const karvo_test::JsonValue& e : dump.Pane(0)["entries"].Elements()) names.push_back(e["name"].Utf8());
    EXPECT_EQ(names,
              (std::vector<std::string>{"My Documents", "Program Files", "Storage Card", "Temp", "Installed.txt"}));
}

}  // namespace
