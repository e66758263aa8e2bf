// The emulator's panes follow their folder while another program changes
// it. The test is that other program: the script stops at two dumps written
// into named pipes, the first telling the test that the pane shows the
// folder, the second held open until the test has changed the folder. So
// the changes fall between two known points of the script, in any timing.
#include "karvo_run.h"

#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Reads a pipe to its end: returns once the writer has opened and closed it.
std::string ReadPipe(const fs::path& pipe) {
    std::ifstream in(pipe, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lets a reader still waiting on `pipe` go (the program ended early).
void ReleasePipe(const fs::path& pipe) {
    const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
}

struct PaneView {
    Names listed;
    Names marked;
    std::string cursor;
};

PaneView FirstPane(const karvo_test::StateDump& dump) {
    PaneView v;
    const karvo_test::JsonValue& pane = dump.Pane(0);
    const int64_t cursor = pane["cursor"].Int();
    int64_t i = 0;
    for (const karvo_test::JsonValue& e : pane["entries"].Elements()) {
        v.listed.push_back(e["name"].Utf8());
        if (e["marked"].Bool()) v.marked.push_back(e["name"].Utf8());
        if (i++ == cursor - pane["top"].Int()) v.cursor = e["name"].Utf8();
    }
    return v;
}

TEST(FolderChangesE2eTest, EntriesMadeRemovedAndRenamedByAnotherProgramShowWithMarksAndCursorKept) {
    TempFolder dir;
    const fs::path w = dir / "device" / "w";
    fs::create_directories(w);
    fs::create_directories(dir / "device" / "Program Files" / "Karvo");
    for (const char* name : {"a", "b", "c", "d", "e"}) std::ofstream(w / name) << "x";
    dir.Write("device/Program Files/Karvo/config.ini", "file_pane_1_path = \"\\w\\\";\nfile_pane_1_sort = 1;\n");
    dir.Write("device/Program Files/Karvo/buttons.ini", "filter_toggle = 193;\n");
    const fs::path ready = dir / "ready.pipe";
    const fs::path changed = dir / "changed.pipe";
    ASSERT_EQ(mkfifo(ready.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(changed.c_str(), 0600), 0);
    // The cursor to "b", marked with APP1, then to "d" and marked; the
    // cursor stays on "d".
    dir.Write("script.txt",
              "wait 300\nkey DOWN\nkey DOWN\nkey APP1\nkey DOWN\nkey DOWN\nkey APP1\nkey UP\n"
              "wait 100\ndump " +
                  (dir / "before.json").string() + "\n" + "dump " + ready.string() + "\ndump " + changed.string() +
                  "\nwait 500\ndump " + (dir / "after.json").string() + "\nquit\n");
    KarvoResult r;
    std::thread program([&] {
        r = RunKarvo({"--headless", "--root", (dir / "device").string(), "--script", (dir / "script.txt").string()});
        ReleasePipe(ready);
        ReleasePipe(changed);
    });
    ReadPipe(ready);
    // Another program: one entry made, one removed, one renamed, while the
    // pane shows the folder.
    std::ofstream(w / "bb") << "new";
    fs::remove(w / "a");
    fs::rename(w / "e", w / "f");
    ReadPipe(changed);
    program.join();
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const PaneView before = FirstPane(karvo_test::DumpFile(dir / "before.json"));
    ASSERT_EQ(before.listed, (Names{"..", "a", "b", "c", "d", "e"}));
    ASSERT_EQ(before.marked, (Names{"b", "d"}));
    ASSERT_EQ(before.cursor, "c");
    const PaneView after = FirstPane(karvo_test::DumpFile(dir / "after.json"));
    EXPECT_EQ(after.listed, (Names{"..", "b", "bb", "c", "d", "f"}));
    EXPECT_EQ(after.marked, before.marked) << "the marks stay";
    EXPECT_EQ(after.cursor, before.cursor) << "the cursor stays on its entry";
}

}  // namespace
