// Copy and move end to end: the Copy/Move dialog opened from an
// application button, the progress window, a question answered by taps,
// Cancel tapped on the progress window's menu bar, and a move within the
// device; the files read on the host, the windows and panes from the dump.
#include "karvo_run.h"
#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>

namespace {

namespace fs = std::filesystem;
using karvo_test::DumpFile;
using karvo_test::StateDump;

// Control `id` of the frontmost dialog, or null.
const karvo_test::JsonValue* DialogControl(const StateDump& dump, int id) {
    // This is the window class of standard dialogs, so the same search finds the Copy/Move dialog,
    // the progress window and the question. The result points into the dump, which must therefore
    // live as long as it is used.
    const karvo_test::JsonValue* dialog = dump.FindWindow("#32770");
    return dialog ? karvo_test::FindControl(*dialog, id) : nullptr;
}

// The marker for a missing control differs from an empty text, so a failed comparison tells the
// two apart.
std::string TextOf(const StateDump& dump, int id) {
    const karvo_test::JsonValue* control = DialogControl(dump, id);
    return control ? (*control)["text"].Utf8() : "<none>";
}

// True for a question or progress window too, so a false result at the end of a run means that all
// of them have closed.
bool HasDialog(const StateDump& dump) { return dump.FindWindow("#32770") != nullptr; }

// Index 0 is the pane that the settings call pane 1.
int64_t MarkedCount(const StateDump& dump) { return dump.Pane(0)["marked_count"].Int(); }

// A script line tapping a rectangle's centre.
std::string Tap(const karvo_test::JsonValue& what) {
    // The rectangle comes from the dump of an earlier run, so a tap hits only if the later run
    // reaches the same screen by the same steps.
    return "tap " + karvo_test::ScriptPoint(what["rect"].Rect()) + "\n";
}

// Looks through subfolders as well. Searching backwards from position 0 can match only at the
// start, so this is a prefix test. The folder must exist, or the iterator throws.
bool HasTemporaries(const fs::path& dir) {
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().filename().string().rfind(".karvo~", 0) == 0) return true;
    return false;
}

// Each Run starts the program anew on the same device folder, so only files carry over from one
// run to the next. Tests that tap need two runs: the first dumps the screen to learn where a
// button lies, the second repeats the steps and taps it. What the first run copied has to be
// undone in between.
class CopyMoveE2eTest : public ::testing::Test {
protected:
    // A device with pane 1 on "\src\" holding the folder Sub (two files),
    // pane 2 on "\dst\", Copy/Move on APP1 and "Select filter" on APP2.
    void SetUp() override {
        fs::create_directories(dir / "device");
        dir.Write("first.txt", "quit\n");
        // Everything below builds on the device made by this start, so the set-up stops if it
        // fails.
        ASSERT_EQ(Run("first.txt").exitCode, 0);
        fs::create_directories(dir / "device/src/Sub");
        fs::create_directories(dir / "device/dst");
        dir.Write("device/src/Sub/b.txt", "new");
        // 3 << 20 is 3145728 bytes, enough to show that more than a tiny file arrives whole.
        dir.Write("device/src/Sub/c.bin", std::string(3 << 20, 'c'));
        // Folders must be included in the filter, because Sub is the only thing to mark and the
        // dialog works on the marked entries.
        WriteSettings("config.ini",
                      "file_pane_1_path = \"\\src\\\";\nfile_pane_2_path = \"\\dst\\\";\n"
                      "filter_include_folders = true;\n");
        // These codes tie the actions to the APP1 and APP2 keys that Open presses.
        WriteSettings("buttons.ini", "operation_copymove = 193;\nfilter_select_filter = 194;\n");
    }
    void WriteSettings(const std::string& name, const std::string& text) const { dir.WriteSettings(name, text); }
    std::string ReadSettings(const std::string& name) const { return dir.ReadSettings(name); }
    KarvoResult Run(const std::string& script) {
        return RunKarvo({"--headless", "--root", (dir / "device").string(), "--script", (dir / script).string()});
    }
    std::string Dump(const char* name) const { return "dump " + (dir / name).string() + "\n"; }
    // Marks everything in pane 1 and opens the Copy/Move dialog.
    std::string Open() const { return "wait 300\nkey APP2\nwait 100\nkey RETURN\nwait 100\nkey APP1\nwait 100\n"; }

    TempFolder dir;
};

// One run with two dumps: the dialog before it is confirmed, then the panes after the copy. RETURN
// takes the default answer, which is Copy.
TEST_F(CopyMoveE2eTest, CopyToTheOtherPaneUnmarksRefreshesAndRemembers) {
    dir.Write("script.txt", Open() + Dump("open.json") + "key RETURN\nwait 2000\n" + Dump("done.json") + "quit\n");
    const auto r = Run("script.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const StateDump open = DumpFile(dir / "open.json");
    // Sub counts as one mark, although it holds two files.
    EXPECT_EQ(MarkedCount(open), 1);
    EXPECT_EQ(TextOf(open, 1186), "Copy/Move");
    EXPECT_EQ(TextOf(open, 1053), "Sub");
    EXPECT_EQ(TextOf(open, 1187), "\\dst\\");
    EXPECT_EQ(TextOf(open, 1188), "Copy");
    EXPECT_EQ(TextOf(open, 1189), "Move");

    const StateDump done = DumpFile(dir / "done.json");
    EXPECT_FALSE(HasDialog(done));
    EXPECT_EQ(MarkedCount(done), 0) << "the finished entry lost its mark";
    const auto& other = done.Pane(1);
    EXPECT_EQ(other["path"].Utf8(), "\\dst\\");
    // Sub stands at index 1, so another row comes before it even in a folder that was empty.
    ASSERT_EQ(other["entries"].Size(), 2u) << "the other pane was read again";
    EXPECT_EQ(other["entries"][1]["name"].Utf8(), "Sub");
    EXPECT_EQ(dir.Read("device/dst/Sub/b.txt"), "new");
    EXPECT_EQ(dir.Read("device/dst/Sub/c.bin"), dir.Read("device/src/Sub/c.bin"));
    EXPECT_FALSE(HasTemporaries(dir / "device/dst"));
    // Read after the program has ended, so the target must have reached the settings on disk.
    EXPECT_NE(ReadSettings("recent.txt").find("recent_copymove \"\\dst\\\";"), std::string::npos);
}

TEST_F(CopyMoveE2eTest, AnExistingFileIsAskedAboutAndTheTappedAnswerHolds) {
    // Only b.txt is put in the target, so just one of the two files collides and one question is
    // expected.
    fs::create_directories(dir / "device/dst/Sub");
    // Where the question's buttons lie, from a first look.
    dir.Write("device/dst/Sub/b.txt", "old");
    // Quits with the question still open; the first run exists to show the buttons.
    dir.Write("look.txt", Open() + "key RETURN\nwait 500\n" + Dump("question.json") + "quit\n");
    ASSERT_EQ(Run("look.txt").exitCode, 0);
    const StateDump question = DumpFile(dir / "question.json");
    EXPECT_EQ(TextOf(question, 1169), "Can't copy");
    EXPECT_EQ(TextOf(question, 1167), "Destination already exists");
    EXPECT_EQ(TextOf(question, 1090), "\\src\\Sub\\b.txt");
    EXPECT_EQ(TextOf(question, 1091), "\\dst\\Sub\\b.txt");
    EXPECT_EQ(TextOf(question, 1174), "Overwrite all");
    const auto* skip = DialogControl(question, 1175);
    const auto* overwrite = DialogControl(question, 1173);
    // Both pointers are dereferenced in the loop below, so a missing button has to end the test
    // here.
    ASSERT_TRUE(skip && overwrite);
    EXPECT_EQ(dir.Read("device/dst/Sub/b.txt"), "old") << "nothing replaced while asking";

    // The same start is played twice: Skip must leave "old" in place, Overwrite must bring "new".
    for (const auto& [button, expected] : {std::pair{skip, "old"}, std::pair{overwrite, "new"}}) {
        const std::string tap = Tap(*button);
        // An earlier run may have copied this file already, and a second collision would raise a
        // question that no tap answers. Removing a file that is not there is no error.
        fs::remove(dir / "device/dst/Sub/c.bin");
        dir.Write("device/dst/Sub/b.txt", "old");
        dir.Write("script.txt", Open() + "key RETURN\nwait 500\n" + tap + "wait 2000\n" + Dump("done.json") + "quit\n");
        ASSERT_EQ(Run("script.txt").exitCode, 0);
        EXPECT_FALSE(HasDialog(DumpFile(dir / "done.json")));
        EXPECT_EQ(dir.Read("device/dst/Sub/b.txt"), expected);
        // The answer covers the one file asked about; c.bin arrives after either button.
        EXPECT_EQ(fs::file_size(dir / "device/dst/Sub/c.bin"), size_t{3} << 20);
        EXPECT_FALSE(HasTemporaries(dir / "device/dst"));
    }
}

TEST_F(CopyMoveE2eTest, CancelTappedDuringTheCopyLeavesNoPartialFile) {
    // 200 << 20 is 209715200 bytes, large enough for the copy to be still running after the "wait
    // 1" below, when the progress window is dumped and tapped.
    dir.Write("device/src/Sub/c.bin", std::string(200 << 20, 'c'));
    // Where the progress window's Cancel lies, from a first look.
    dir.Write("look.txt", Open() + "key RETURN\nwait 1\n" + Dump("progress.json") + "quit\n");
    ASSERT_EQ(Run("look.txt").exitCode, 0);
    const StateDump progress = DumpFile(dir / "progress.json");
    EXPECT_EQ(TextOf(progress, 1116), "Copying files");
    EXPECT_NE(TextOf(progress, 1066).find("Sub"), std::string::npos);
    EXPECT_NE(TextOf(progress, 1070).find(" of 200.0 M"), std::string::npos) << TextOf(progress, 1070);
    // Found in two steps: first the bar that holds an item with id 2, then the item itself, whose
    // rectangle is tapped.
    const karvo_test::JsonValue* bar = progress.FindItem(2);
    ASSERT_NE(bar, nullptr) << "the menu bar offers Cancel";
    const karvo_test::JsonValue* cancel = karvo_test::ItemWithId(*bar, 2);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ((*cancel)["text"].Utf8(), "Cancel");
    // The first run left its folder behind. With it in place, the second run could stop at a
    // question instead of showing the progress window, and the tap would miss Cancel.
    fs::remove_all(dir / "device/dst/Sub");

    dir.Write("script.txt",
              Open() + "key RETURN\nwait 1\n" + Tap(*cancel) + "wait 100\n" + Dump("cancelled.json") + "quit\n");
    ASSERT_EQ(Run("script.txt").exitCode, 0);
    EXPECT_FALSE(HasDialog(DumpFile(dir / "cancelled.json")));
    EXPECT_FALSE(fs::exists(dir / "device/dst/Sub/c.bin"));
    EXPECT_FALSE(HasTemporaries(dir / "device/dst"));
    // Cancelling must not touch the source, which keeps its full size.
    EXPECT_EQ(fs::file_size(dir / "device/src/Sub/c.bin"), size_t{200} << 20);
}

TEST_F(CopyMoveE2eTest, EachQuestionOffersTheAnswersOfItsKind) {
    // Onto itself: Cancel alone. A special file: Retry, Skip, Skip all, Cancel.
    ASSERT_EQ(mkfifo((dir / "device/src/Sub/pipe").c_str(), 0644), 0);
    // The control ids that must and must not be in the question, and the one tapped to answer it.
    // Checking the absent ones matters because an answer that makes no sense here, such as
    // Overwrite for a special file, must not be offered.
    struct Case {
        const char* label;
        const char* otherPane;
        std::vector<int> present, absent;
        int tapped;
    } cases[] = {
        {"onto itself", "\\src\\", {1178}, {1173, 1174, 1175, 1176, 1177}, 1178},
        {"a special file", "\\dst\\", {1175, 1176, 1177, 1178}, {1173, 1174}, 1175},
    };
    // The order counts: the checks after the loop look at what the last case, the copy to "\dst\",
    // left behind.
    for (const Case& c : cases) {
        // With "\src\" in both panes the copy is aimed at its own source; "\dst\" gives an
        // ordinary copy that meets the pipe.
        WriteSettings("config.ini", std::string("file_pane_1_path = \"\\src\\\";\nfile_pane_2_path = \"") +
                                        c.otherPane + "\";\nfilter_include_folders = true;\n");
        dir.Write("look.txt", Open() + "key RETURN\nwait 500\n" + Dump("question.json") + "quit\n");
        ASSERT_EQ(Run("look.txt").exitCode, 0);
        const StateDump question = DumpFile(dir / "question.json");
        EXPECT_EQ(TextOf(question, 1169), "Can't copy") << c.label;
        for (int id : c.present) EXPECT_NE(DialogControl(question, id), nullptr) << c.label << " " << id;
        for (int id : c.absent) EXPECT_EQ(DialogControl(question, id), nullptr) << c.label << " " << id;
        const auto* button = DialogControl(question, c.tapped);
        ASSERT_NE(button, nullptr);
        // Clears what the first run had copied before it stopped at the question. In the first
        // case there may be nothing to remove, which is no error.
        fs::remove_all(dir / "device/dst/Sub");

        // Written again so that the second run starts with the same panes, whatever the run before
        // left in the settings.
        WriteSettings("config.ini", std::string("file_pane_1_path = \"\\src\\\";\nfile_pane_2_path = \"") +
                                        c.otherPane + "\";\nfilter_include_folders = true;\n");
        dir.Write("script.txt",
                  Open() + "key RETURN\nwait 500\n" + Tap(*button) + "wait 1000\n" + Dump("done.json") + "quit\n");
        ASSERT_EQ(Run("script.txt").exitCode, 0);
        EXPECT_FALSE(HasDialog(DumpFile(dir / "done.json"))) << c.label;
    }
    // Skipped, the special file stays behind; the rest arrived.
    EXPECT_EQ(dir.Read("device/dst/Sub/b.txt"), "new");
    // Looks at the entry itself without following a link, so a link left under this name would
    // count as present too.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "device/dst/Sub/pipe")));
    EXPECT_TRUE(fs::is_fifo(dir / "device/src/Sub/pipe"));
}

TEST_F(CopyMoveE2eTest, ACopyToACardSaysItIsWritingToTheCardBeforeItEnds) {
    // The card lies beside the device folder, not in it, so files found here can only have come
    // through the card's mount.
    fs::create_directories(dir / "card");
    WriteSettings("config.ini",
                  "file_pane_1_path = \"\\src\\\";\nfile_pane_2_path = \"\\Card\\\";\n"
                  "filter_include_folders = true;\n");
    // The files fit one tick; the next one flushes the card.
    dir.Write("script.txt",
              Open() + "key RETURN\nwait 1\n" + Dump("flushing.json") + "wait 500\n" + Dump("done.json") + "quit\n");
    // Calls the runner directly because Run has no card option. The name before the equals sign
    // becomes the folder "\Card\" on the device.
    const auto r = RunKarvo({"--headless", "--root", (dir / "device").string(), "--card",
                             "Card=" + (dir / "card").string(), "--script", (dir / "script.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The dump falls between the last file and the end of the operation, which is why the wait
    // before it is so short.
    EXPECT_EQ(TextOf(DumpFile(dir / "flushing.json"), 1116), "Writing to the card...");
    EXPECT_FALSE(HasDialog(DumpFile(dir / "done.json")));
    EXPECT_EQ(dir.Read("card/Sub/b.txt"), "new");
    EXPECT_EQ(fs::file_size(dir / "card/Sub/c.bin"), size_t{3} << 20);
}

TEST_F(CopyMoveE2eTest, MoveWithinTheDeviceRenamesTheFolder) {
    // ESCAPE closes the dialog without starting anything, so Sub is still in the source for the
    // second run and no clean-up is needed.
    dir.Write("look.txt", Open() + Dump("open.json") + "key ESCAPE\nwait 100\nquit\n");
    ASSERT_EQ(Run("look.txt").exitCode, 0);
    const StateDump open = DumpFile(dir / "open.json");
    const auto* move = DialogControl(open, 1189);
    ASSERT_NE(move, nullptr);
    // Move has to be tapped, since RETURN would start a copy.
    dir.Write("script.txt", Open() + Tap(*move) + "wait 500\n" + Dump("done.json") + "quit\n");
    ASSERT_EQ(Run("script.txt").exitCode, 0);
    const StateDump done = DumpFile(dir / "done.json");
    EXPECT_FALSE(HasDialog(done));
    // The folder itself must be gone from the source; after a mere copy it would still be there.
    EXPECT_FALSE(fs::exists(dir / "device/src/Sub"));
    EXPECT_EQ(dir.Read("device/dst/Sub/b.txt"), "new");
    // The mark must vanish along with the moved entry.
    EXPECT_EQ(MarkedCount(done), 0);
    EXPECT_EQ(done.Pane(1)["entries"][1]["name"].Utf8(), "Sub");
}

// The "Incorrect destination" boxes open in front, however long they stay.
int IncorrectDestinationBoxes(const StateDump& dump) {
    int boxes = 0;
    for (const karvo_test::JsonValue* w : dump.AllWindows()) {
        if ((*w)["class"].Utf8() != "#32770") continue;
        const karvo_test::JsonValue* text = karvo_test::FindControl(*w, 1192);
        if (text && (*text)["text"].Utf8() == "Incorrect destination") ++boxes;
    }
    return boxes;
}

// A destination refused with a message box shows one box, however long it
// stays open, and the job ends once it is answered: a copy of a folder and
// a file to a file, the same moved onto a card, and a folder renamed to a
// file's path on a card.
TEST_F(CopyMoveE2eTest, ARefusedDestinationShowsOneBoxAndTheJobEnds) {
    fs::create_directories(dir / "card");
    dir.Write("device/src/f.txt", "f");
    dir.Write("device/dst/existing.txt", "old");
    dir.Write("card/existing.txt", "old");
    WriteSettings("buttons.ini", "operation_copymove = 193;\nfilter_select_filter = 194;\noperation_rename = 195;\n");
    const auto run = [&](const std::string& script) {
        dir.Write("script.txt", script);
        return RunKarvo({"--headless", "--root", (dir / "device").string(), "--card", "Card=" + (dir / "card").string(),
                         "--script", (dir / "script.txt").string()});
    };
    const std::string typeCard = "type \\Card\\existing.txt\nwait 100\n";
    ASSERT_EQ(run(Open() + typeCard + Dump("open.json") + "key ESCAPE\nwait 100\nquit\n").exitCode, 0);
    const StateDump open = DumpFile(dir / "open.json");
    const auto* move = DialogControl(open, 1189);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(MarkedCount(open), 2) << "the folder and the file";

    const struct {
        const char* label;
        std::string start;
    } cases[] = {
        {"copy to a file", Open() + "type \\dst\\existing.txt\nkey RETURN\n"},
        {"move onto a card's file", Open() + typeCard + Tap(*move)},
        {"rename of a folder to a card's file",
         "wait 300\nkey DOWN\nkey APP3\nwait 100\ntype \\Card\\existing.txt\nkey RETURN\n"},
    };
    for (const auto& c : cases) {
        const auto r =
            run(c.start + "wait 3000\n" + Dump("box.json") + "key RETURN\nwait 500\n" + Dump("after.json") + "quit\n");
        ASSERT_EQ(r.exitCode, 0) << c.label << r.err;
        const StateDump box = DumpFile(dir / "box.json");
        EXPECT_EQ(IncorrectDestinationBoxes(box), 1) << c.label;
        const StateDump after = DumpFile(dir / "after.json");
        EXPECT_FALSE(HasDialog(after)) << c.label << ": the job ended with the box";
        EXPECT_EQ(dir.Read("device/dst/existing.txt"), "old") << c.label;
        EXPECT_EQ(dir.Read("card/existing.txt"), "old") << c.label;
        EXPECT_EQ(dir.Read("device/src/f.txt"), "f") << c.label;
        EXPECT_EQ(dir.Read("device/src/Sub/b.txt"), "new") << c.label;
    }
}

// The other pane's folder with a path longer than 255 characters is the
// destination whole: the copy lands in it, not beside it under a cut name.
TEST_F(CopyMoveE2eTest, ALongDestinationIsUsedWhole) {
    std::string device = "\\dst";
    fs::path host = dir / "device/dst";
    for (int level = 0; level < 6; ++level) {
        const std::string name = "level" + std::to_string(level) + std::string(44, 'x');
        device += "\\" + name;
        host /= name;
    }
    fs::create_directories(host);
    ASSERT_GT(device.size(), 300u);
    WriteSettings("config.ini", "file_pane_1_path = \"\\src\\Sub\\\";\nfile_pane_2_path = \"" + device +
                                    "\\\";\nfilter_include_folders = true;\n");
    dir.Write("script.txt", "wait 300\nkey DOWN\nkey APP1\nwait 100\n" + Dump("open.json") + "key RETURN\nwait 1000\n" +
                                Dump("done.json") + "quit\n");
    ASSERT_EQ(Run("script.txt").exitCode, 0);
    EXPECT_EQ(TextOf(DumpFile(dir / "open.json"), 1187), device + "\\");
    EXPECT_FALSE(HasDialog(DumpFile(dir / "done.json")));
    size_t inside = 0, anywhere = 0;
    for (const auto& e : fs::directory_iterator(host)) inside += e.is_regular_file();
    for (const auto& e : fs::recursive_directory_iterator(dir / "device/dst")) anywhere += e.is_regular_file();
    EXPECT_EQ(inside, 1u) << "the copy is in the long folder";
    EXPECT_EQ(anywhere, 1u) << "and nowhere else";
}

// The overwrite question shows what the user weighs: the size and the
// modification time of the file that would come and of the one there.
TEST_F(CopyMoveE2eTest, TheOverwriteQuestionShowsBothFilesSizesAndTimes) {
    fs::create_directories(dir / "device/dst/Sub");
    dir.Write("device/dst/Sub/b.txt", "older");
    struct tm when = {};
    when.tm_year = 2020 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 12;
    const time_t t = timegm(&when);
    const struct timeval times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimes((dir / "device/dst/Sub/b.txt").c_str(), times), 0);
    dir.Write("look.txt", Open() + "key RETURN\nwait 500\n" + Dump("question.json") + "quit\n");
    ASSERT_EQ(Run("look.txt").exitCode, 0);
    const std::string details = TextOf(DumpFile(dir / "question.json"), 1168);
    EXPECT_EQ(details.rfind("New: 3 bytes, ", 0), 0u) << details;
    const size_t old = details.find("\nOld: 5 bytes, ");
    ASSERT_NE(old, std::string::npos) << details;
    EXPECT_NE(details.find("2020", old), std::string::npos) << details;
    EXPECT_EQ(details.find("2020"), details.find("2020", old)) << "the new file is not from 2020: " << details;
}

}  // namespace

// The text of control `id` in whichever window holds it (the progress
// window behind a question), or "<none>".
std::string AnyText(const StateDump& dump, int id) {
    for (const karvo_test::JsonValue* w : dump.AllWindows())
        if ((*w)["id"].Int() == id) return (*w)["text"].Utf8();
    return "<none>";
}

// Moving a folder onto a card: the progress window names the entry at hand
// over the folder it goes to (not the same path twice), and shows no byte
// line while the entry is a folder.
TEST_F(CopyMoveE2eTest, TheProgressWindowNamesTheEntryAndWhereItGoes) {
    // First a file where the folder goes: the question comes at the folder.
    fs::create_directories(dir / "card");
    dir.Write("card/Sub", "a file where the folder goes");
    WriteSettings("config.ini",
                  "file_pane_1_path = \"\\src\\\";\nfile_pane_2_path = \"\\Card\\\";\n"
                  "filter_include_folders = true;\nconf_move_over = true;\n");
    const auto run = [&](const std::string& script) {
        dir.Write("script.txt", script + "quit\n");
        return RunKarvo({"--headless", "--root", (dir / "device").string(), "--card", "Card=" + (dir / "card").string(),
                         "--script", (dir / "script.txt").string()});
    };
    // The dialog's "Move", where a first look at the dialog shows it (the
    // recent destinations the last run left move it).
    const auto moveTap = [&] {
        EXPECT_EQ(run(Open() + Dump("dialog.json")).exitCode, 0);
        const StateDump dialog = DumpFile(dir / "dialog.json");
        const auto* move = DialogControl(dialog, 1189);
        EXPECT_TRUE(move);
        return move ? Tap(*move) : std::string();
    };
    ASSERT_EQ(run(Open() + moveTap() + "wait 500\n" + Dump("folder.json")).exitCode, 0);
    const StateDump folder = DumpFile(dir / "folder.json");
    EXPECT_EQ(TextOf(folder, 1169), "Can't move") << "a question about the folder";
    EXPECT_EQ(AnyText(folder, 1066), "Sub");
    EXPECT_EQ(AnyText(folder, 1067), "\\Card\\");
    EXPECT_EQ(AnyText(folder, 1150), "") << "no byte line for a folder";
    EXPECT_EQ(AnyText(folder, 1069), "");

    // With the folder there and a file of the same name in it: the file.
    fs::remove(dir / "card/Sub");
    fs::create_directories(dir / "card/Sub");
    dir.Write("card/Sub/b.txt", "old");
    ASSERT_EQ(run(Open() + moveTap() + "wait 500\n" + Dump("file.json")).exitCode, 0);
    const StateDump file = DumpFile(dir / "file.json");
    EXPECT_EQ(TextOf(file, 1167), "Destination already exists");
    EXPECT_EQ(AnyText(file, 1066), "Sub\\b.txt");
    EXPECT_EQ(AnyText(file, 1067), "\\Card\\");
    EXPECT_EQ(AnyText(file, 1150), "0 bytes of 3 bytes");
}

// A job that skipped entries says so in the pane's info line when it ends;
// one that did all says nothing.
TEST_F(CopyMoveE2eTest, TheEndOfAJobThatSkippedIsSaidInOneLine) {
    fs::create_directories(dir / "device/dst/Sub");
    dir.Write("device/dst/Sub/b.txt", "old");
    dir.Write("look.txt", Open() + "key RETURN\nwait 500\n" + Dump("question.json") + "quit\n");
    ASSERT_EQ(Run("look.txt").exitCode, 0);
    const StateDump question = DumpFile(dir / "question.json");
    const auto* skip = DialogControl(question, 1175);
    const auto* overwrite = DialogControl(question, 1173);
    ASSERT_TRUE(skip && overwrite);
    for (const auto& [button, line] : {std::pair{Tap(*skip), "1 copied, 1 skipped"}, std::pair{Tap(*overwrite), ""}}) {
        SCOPED_TRACE(line);
        fs::remove(dir / "device/dst/Sub/c.bin");
        dir.Write("device/dst/Sub/b.txt", "old");
        dir.Write("script.txt",
                  Open() + "key RETURN\nwait 500\n" + button + "wait 2000\n" + Dump("done.json") + "quit\n");
        ASSERT_EQ(Run("script.txt").exitCode, 0);
        const StateDump done = DumpFile(dir / "done.json");
        EXPECT_FALSE(HasDialog(done));
        const auto* notice = done.Pane(0).Find("notice");
        EXPECT_EQ(notice ? notice->Utf8() : "", line);
    }
}
