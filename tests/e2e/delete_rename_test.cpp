// Delete, rename and create folder end to end: the confirmation, read-only
// files answered "Delete all" by a tap, Cancel during a large deletion, a
// rename that changes only the letter case, an invalid typed name, a rename
// onto a card, and folders made by name and by path; the files read on the
// host, the windows and panes from the dump.
#include "karvo_run.h"

#include "fileops/operation_errors.h"
#include "support/dump_reader.h"

#include <platform/api.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace karvo_test {
namespace {

namespace fs = std::filesystem;

// The text of control `id` of the front dialog, or "<none>".
std::string DialogText(const StateDump& dump, int id) {
    const JsonValue* dialog = dump.FindWindow("#32770");
    const JsonValue* control = dialog ? FindControl(*dialog, id) : nullptr;
    return control ? (*control)["text"].Utf8() : "<none>";
}

std::string TapControl(const StateDump& dump, int id) {
    const JsonValue* dialog = dump.FindWindow("#32770");
    const JsonValue* control = dialog ? FindControl(*dialog, id) : nullptr;
    EXPECT_NE(control, nullptr) << "control " << id;
    return control ? "tap " + ScriptPoint((*control)["rect"].Rect()) + "\n" : "";
}

std::vector<std::string> Names(const StateDump& dump, size_t pane) {
    std::vector<std::string> names;
    for (const auto& e : dump.Pane(pane)["entries"].Elements()) names.push_back(e["name"].Utf8());
    return names;
}

std::string CursorName(const StateDump& dump, size_t pane) {
    const auto names = Names(dump, pane);
    const int64_t cursor = dump.Pane(pane)["cursor"].Int();
    return cursor >= 0 && cursor < static_cast<int64_t>(names.size()) ? names[static_cast<size_t>(cursor)] : "";
}

// The device's text for error 2, as the question table holds it.
std::string FileNotFoundText() {
    BuildOperationErrorTable();
    for (const OperationError& row : OperationErrorTable()) {
        if (row.system && row.code == ERROR_FILE_NOT_FOUND) {
            std::string text;
            for (char16_t c : row.message) text.push_back(static_cast<char>(c));
            return text;
        }
    }
    return "<no row>";
}

size_t HostEntries(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class DeleteRenameE2eTest : public ::testing::Test {
protected:
    // A device made by a first start; Delete on APP1, Rename on APP2, Create
    // folder on APP3, "Select filter" on APP4.
    void SetUp() override {
        fs::create_directories(dir / "device");
        fs::create_directories(dir / "card");
        dir.Write("first.txt", "quit\n");
        ASSERT_EQ(Run("first.txt").exitCode, 0);
        fs::create_directories(dir / "device/src");
        fs::create_directories(dir / "device/dst");
    }
    // Both panes' folders, and the buttons, for the next run.
    void Panes(const std::string& first, const std::string& second) const {
        WriteSettings("config.ini", "file_pane_1_path = \"" + first + "\";\nfile_pane_2_path = \"" + second +
                                        "\";\nfilter_include_folders = true;\n");
        WriteSettings("buttons.ini",
                      "operation_delete = 193;\noperation_rename = 194;\noperation_mkdir = 195;\n"
                      "filter_select_filter = 196;\n");
    }
    void WriteSettings(const std::string& name, const std::string& text) const { dir.WriteSettings(name, text); }
    std::string ReadSettings(const std::string& name) const { return dir.ReadSettings(name); }
    KarvoResult Run(const std::string& script) {
        return RunKarvo({"--headless", "--root", (dir / "device").string(), "--card", "Card=" + (dir / "card").string(),
                         "--script", (dir / script).string()});
    }
    // Runs `script` (with a quit added) and checks the run ended well.
    void Script(const std::string& script) {
        dir.Write("script.txt", "wait 300\n" + script + "quit\n");
        const auto r = Run("script.txt");
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    std::string Dump(const char* name) const { return "dump " + (dir / name).string() + "\n"; }
    StateDump Read(const char* name) const { return DumpFile(dir / name); }
    static std::string MarkAll() { return "key APP4\nwait 100\nkey RETURN\nwait 100\n"; }

    TempFolder dir;
};

TEST_F(DeleteRenameE2eTest, DeleteAllAnswersTheReadOnlyFilesAndBothPanesAreReadAgain) {
    fs::create_directories(dir / "device/src/Sub");
    for (const char* name : {"r1", "r2"}) {
        dir.Write(std::string("device/src/Sub/") + name, "ro");
        fs::permissions(dir / "device/src/Sub" / name,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    dir.Write("device/src/Sub/w", "w");
    dir.Write("device/src/top.txt", "t");
    Panes("\\src\\", "\\src\\");
    const std::string open =
        MarkAll() + "key APP1\nwait 100\n" + Dump("confirm.json") + "key RETURN\nwait 100\n" + Dump("question.json");
    Script(open);
    const StateDump confirm = Read("confirm.json");
    EXPECT_EQ(DialogText(confirm, 1186), "Delete 1 file and 1 folder?");
    EXPECT_EQ(DialogText(confirm, 1074), "");
    const StateDump question = Read("question.json");
    EXPECT_EQ(DialogText(question, 1169), "Can't delete");
    EXPECT_EQ(DialogText(question, 1167), "The file is marked as read-only");
    EXPECT_EQ(DialogText(question, 1090).rfind("\\src\\Sub\\r", 0), 0u) << DialogText(question, 1090);
    EXPECT_EQ(DialogText(question, 1091), "<none>") << "no destination line";
    EXPECT_EQ(DialogText(question, 1173), "Delete");
    EXPECT_EQ(DialogText(question, 1174), "Delete all");
    EXPECT_TRUE(fs::exists(dir / "device/src/Sub/r1") && fs::exists(dir / "device/src/Sub/r2"));

    Script(open + TapControl(question, 1174) + "wait 200\n" + Dump("done.json"));
    const StateDump done = Read("done.json");
    EXPECT_EQ(done.FindWindow("#32770"), nullptr) << "no second question";
    EXPECT_EQ(HostEntries(dir / "device/src"), 0u);
    EXPECT_EQ(Names(done, 0), std::vector<std::string>{".."});
    EXPECT_EQ(Names(done, 1), std::vector<std::string>{".."});
}

// A delete that kept entries says so in the pane's info line at its end:
// the read-only file skipped, and its folder, which then cannot go.
TEST_F(DeleteRenameE2eTest, ADeleteThatSkippedSaysSoInOneLine) {
    // The files again before each run: a run that quits at a question may
    // have deleted some.
    const auto fresh = [&] {
        fs::create_directories(dir / "device/src/Sub");
        if (!fs::exists(dir / "device/src/Sub/r")) {
            dir.Write("device/src/Sub/r", "ro");
            fs::permissions(dir / "device/src/Sub/r",
                            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        }
        dir.Write("device/src/Sub/w", "w");
        dir.Write("device/src/top.txt", "t");
    };
    Panes("\\src\\", "\\dst\\");
    const std::string open = MarkAll() + "key APP1\nwait 100\nkey RETURN\nwait 100\n";
    fresh();
    Script(open + Dump("question.json"));
    const StateDump question = Read("question.json");
    ASSERT_EQ(DialogText(question, 1167), "The file is marked as read-only");
    // Skip the file, then Skip the folder it keeps.
    fresh();
    Script(open + TapControl(question, 1175) + "wait 200\n" + Dump("folder.json"));
    const StateDump folder = Read("folder.json");
    ASSERT_EQ(DialogText(folder, 1175), "Skip");
    fresh();
    Script(open + TapControl(question, 1175) + "wait 200\n" + TapControl(folder, 1175) + "wait 200\n" +
           Dump("done.json"));
    const StateDump done = Read("done.json");
    EXPECT_EQ(done.FindWindow("#32770"), nullptr);
    const auto* notice = done.Pane(0).Find("notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Utf8(), "2 deleted, 2 skipped");
    EXPECT_TRUE(fs::exists(dir / "device/src/Sub/r"));
    EXPECT_FALSE(fs::exists(dir / "device/src/Sub/w"));
    EXPECT_FALSE(fs::exists(dir / "device/src/top.txt"));
}

TEST_F(DeleteRenameE2eTest, ASingleEntryIsNamedAndCancelMidTreeLeavesPanesAndCountRight) {
    fs::create_directories(dir / "device/src/Big");
    for (int i = 0; i < 3000; ++i) dir.Write("device/src/Big/f" + std::to_string(i), "");
    Panes("\\src\\", "\\src\\Big\\");
    Script("key DOWN\nkey APP1\nwait 100\n" + Dump("single.json") + "key ESCAPE\nwait 100\n" + Dump("kept.json"));
    const StateDump single = Read("single.json");
    EXPECT_EQ(DialogText(single, 1186), "Delete folder?");
    EXPECT_EQ(DialogText(single, 1074), "\\src\\Big");
    EXPECT_EQ(Read("kept.json").FindWindow("#32770"), nullptr);
    EXPECT_EQ(HostEntries(dir / "device/src/Big"), 3000u);

    // From inside the folder, every file marked; Cancel after a few ticks.
    Panes("\\src\\Big\\", "\\src\\Big\\");
    Script(MarkAll() + "key APP1\nwait 100\n" + Dump("confirm.json") + "key RETURN\nwait 100\n" +
           Dump("deleting.json") + "key ESCAPE\nwait 100\n" + Dump("cancelled.json"));
    EXPECT_EQ(DialogText(Read("confirm.json"), 1186), "Delete 3000 files?");
    const StateDump deleting = Read("deleting.json");
    EXPECT_NE(deleting.FindWindow("#32770"), nullptr);
    const std::string counter = DialogText(deleting, 1192);
    ASSERT_NE(counter.find(" deleted"), std::string::npos) << counter;
    const int shown = std::stoi(counter);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(shown % 20, 0) << "20 entries a tick";
    const StateDump cancelled = Read("cancelled.json");
    EXPECT_EQ(cancelled.FindWindow("#32770"), nullptr);
    const size_t left = HostEntries(dir / "device/src/Big");
    EXPECT_GT(left, 0u);
    EXPECT_LE(left, 3000u - static_cast<size_t>(shown));
    for (size_t pane : {0u, 1u}) {
        EXPECT_EQ(Names(cancelled, pane).size(), left + 1) << "pane " << pane << " lists what is left";
    }
    EXPECT_EQ(static_cast<size_t>(cancelled.Pane(0)["marked_count"].Int()), left) << "marks kept on what is left";
}

TEST_F(DeleteRenameE2eTest, RenameChangesTheCaseRefusesInvalidNamesAndMovesOntoACard) {
    dir.Write("device/src/a.txt", "a");
    Panes("\\src\\", "\\dst\\");
    // The name without its extension is selected: typing replaces it.
    Script("key DOWN\nkey APP2\nwait 100\n" + Dump("rename.json") + "type A\nkey RETURN\nwait 200\n" +
           Dump("renamed.json"));
    const StateDump rename = Read("rename.json");
    EXPECT_EQ(DialogText(rename, 1186), "Rename");
    EXPECT_EQ(DialogText(rename, 1193), "a.txt");
    EXPECT_EQ(DialogText(rename, 1192), "a.txt");
    const StateDump renamed = Read("renamed.json");
    EXPECT_EQ(renamed.FindWindow("#32770"), nullptr) << "no onto-itself question";
    EXPECT_TRUE(fs::exists(dir / "device/src/A.txt"));
    EXPECT_EQ(HostEntries(dir / "device/src"), 1u);
    EXPECT_EQ(Names(renamed, 0), (std::vector<std::string>{"..", "A.txt"}));
    EXPECT_EQ(CursorName(renamed, 0), "A.txt");
    EXPECT_NE(ReadSettings("recent.txt").find("recent_rename \"A.txt\";"), std::string::npos);

    // A name no file can take is asked about and nothing changes.
    Script("key DOWN\nkey APP2\nwait 100\ntype bad?\nkey RETURN\nwait 100\n" + Dump("invalid.json"));
    const StateDump invalid = Read("invalid.json");
    EXPECT_EQ(DialogText(invalid, 1169), "Can't rename");
    EXPECT_EQ(DialogText(invalid, 1090), "\\src\\A.txt");
    EXPECT_NE(DialogText(invalid, 1167), "<none>");
    EXPECT_EQ(HostEntries(dir / "device/src"), 1u);
    EXPECT_TRUE(fs::exists(dir / "device/src/A.txt"));

    // Onto a card: a copy followed by the removal of the source.
    Script("key DOWN\nkey APP2\nwait 100\ntype \\Card\\moved\nkey RETURN\nwait 500\n" + Dump("moved.json"));
    EXPECT_EQ(Read("moved.json").FindWindow("#32770"), nullptr);
    EXPECT_EQ(dir.Read("card/moved.txt"), "a");
    EXPECT_EQ(HostEntries(dir / "device/src"), 0u);
    EXPECT_EQ(Names(Read("moved.json"), 0), std::vector<std::string>{".."});
}

// Typing replaces a file's name and keeps its extension, and a folder's
// whole name, dots and all.
TEST_F(DeleteRenameE2eTest, RenameSelectsTheNameWithoutTheExtension) {
    dir.Write("device/src/holiday.jpg", "j");
    fs::create_directories(dir / "device/src/my.folder");
    dir.Write("device/src/.profile", "p");
    Panes("\\src\\", "\\dst\\");
    // Listed "..", "my.folder", ".profile", "holiday.jpg" (folders first);
    // the cursor goes down to each in turn.
    Script("key DOWN\nkey APP2\nwait 100\ntype new\nkey RETURN\nwait 200\n" + Dump("folder.json"));
    Script("key DOWN\nkey DOWN\nkey APP2\nwait 100\ntype .rc\nkey RETURN\nwait 200\n" + Dump("dot.json"));
    Script("key DOWN\nkey DOWN\nkey DOWN\nkey APP2\nwait 100\ntype summer\nkey RETURN\nwait 200\n" + Dump("file.json"));
    EXPECT_TRUE(fs::is_directory(dir / "device/src/new"));
    EXPECT_TRUE(fs::exists(dir / "device/src/.rc"));
    EXPECT_EQ(Names(Read("file.json"), 0), (std::vector<std::string>{"..", "new", ".rc", "summer.jpg"}));
}

// A rename that is skipped or cancelled at the question leaves the cursor
// on the entry it was on, so that the next command acts on it again.
TEST_F(DeleteRenameE2eTest, ASkippedOrCancelledRenameLeavesTheCursorWhereItWas) {
    dir.Write("device/src/a.txt", "a");
    dir.Write("device/src/b.txt", "b");
    Panes("\\src\\", "\\dst\\");
    // The name without its extension is selected: "b" makes "b.txt".
    const std::string rename = "key DOWN\nkey APP2\nwait 100\ntype b\nkey RETURN\nwait 200\n";
    Script(rename + Dump("question.json"));
    const StateDump question = Read("question.json");
    ASSERT_EQ(DialogText(question, 1167), "Destination already exists");
    for (int answer : {1175, 1178}) {
        Script(rename + TapControl(question, answer) + "wait 200\n" + Dump("after.json"));
        const StateDump after = Read("after.json");
        EXPECT_EQ(after.FindWindow("#32770"), nullptr) << answer;
        EXPECT_EQ(CursorName(after, 0), "a.txt") << answer;
        EXPECT_EQ(dir.Read("device/src/a.txt"), "a");
        EXPECT_EQ(dir.Read("device/src/b.txt"), "b");
    }
}

TEST_F(DeleteRenameE2eTest, AnEntryGoneSinceItWasListedIsFileNotFoundAndNothingElseIsTouched) {
    // The card goes while the dialog is open. The device root holds a
    // folder of the card's name (so the card is mounted as "Card2") whose
    // file has the listed name in capitals. The panes follow the card only
    // once the operation is over, so the entries it works on stay as the
    // pane handed them over.
    dir.Write("card/x.txt", "x");
    fs::create_directories(dir / "device/Card");
    dir.Write("device/Card/X.TXT", "kept");
    for (const std::string& command : {std::string("APP1\nwait 100\ncard remove Card2\nkey RETURN"),
                                       std::string("APP2\nwait 100\ncard remove Card2\ntype y.txt\nkey RETURN")}) {
        Panes("\\Card2\\", "\\");  // the last run's pane left the card when it went
        Script("key DOWN\nkey " + command + "\nwait 100\n" + Dump("question.json"));
        const StateDump question = Read("question.json");
        EXPECT_EQ(DialogText(question, 1169), command.starts_with("APP1") ? "Can't delete" : "Can't rename");
        EXPECT_EQ(DialogText(question, 1090), "\\Card2\\x.txt");
        EXPECT_EQ(DialogText(question, 1167), FileNotFoundText());
        EXPECT_EQ(dir.Read("device/Card/X.TXT"), "kept");
        EXPECT_EQ(dir.Read("card/x.txt"), "x");
        EXPECT_EQ(HostEntries(dir / "device/Card"), 1u);
    }
}

TEST_F(DeleteRenameE2eTest, CreateFolderByNameAndByPathRefreshesThePanesItShould) {
    Panes("\\src\\", "\\src\\");
    Script("key APP3\nwait 100\n" + Dump("dialog.json") + "type New\nkey RETURN\nwait 100\n" + Dump("made.json"));
    const StateDump dialog = Read("dialog.json");
    EXPECT_EQ(DialogText(dialog, 1186), "Create folder:");
    EXPECT_EQ(DialogText(dialog, 1190), "");
    const StateDump made = Read("made.json");
    EXPECT_TRUE(fs::is_directory(dir / "device/src/New"));
    EXPECT_EQ(Names(made, 0), (std::vector<std::string>{"..", "New"}));
    EXPECT_EQ(Names(made, 1), (std::vector<std::string>{"..", "New"})) << "the other pane shows the same folder";
    EXPECT_EQ(CursorName(made, 0), "New");
    EXPECT_NE(ReadSettings("recent.txt").find("recent_dir \"New\";"), std::string::npos);

    // By path into the other pane's folder: only the active pane is read again.
    dir.Write("device/src/file", "f");
    Panes("\\src\\", "\\dst\\");
    Script("key DOWN\nkey APP3\nwait 100\ntype \\dst\\Made\nkey RETURN\nwait 100\n" + Dump("path.json"));
    const StateDump path = Read("path.json");
    EXPECT_TRUE(fs::is_directory(dir / "device/dst/Made"));
    EXPECT_EQ(Names(path, 0), (std::vector<std::string>{"..", "New", "file"}));
    EXPECT_EQ(CursorName(path, 0), "New") << "the cursor stays";
    EXPECT_EQ(Names(path, 1), std::vector<std::string>{".."}) << "a pane on another folder is not read again";

    // An empty name is a warning; a name no folder can take is asked about.
    Script("key APP3\nwait 100\nkey RETURN\nwait 100\n" + Dump("empty.json") + "key RETURN\nwait 100\n" +
           "key APP3\nwait 100\ntype dot.\nkey RETURN\nwait 100\n" + Dump("invalid.json"));
    const StateDump empty = Read("empty.json");
    EXPECT_EQ(DialogText(empty, 1186), "Warning");
    EXPECT_EQ(DialogText(empty, 1192), "Incorrect folder name");
    const StateDump invalid = Read("invalid.json");
    EXPECT_EQ(DialogText(invalid, 1169), "Can't create directory");
    EXPECT_NE(DialogText(invalid, 1177), "<none>") << "Retry";
    EXPECT_EQ(DialogText(invalid, 1175), "<none>") << "no Skip";
    EXPECT_EQ(HostEntries(dir / "device/src"), 2u);
}

}  // namespace
}  // namespace karvo_test
