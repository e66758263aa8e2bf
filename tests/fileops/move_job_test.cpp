// Moves: within a volume each listed entry is renamed as a whole; across
// volumes the copy engine copies and removes each source.
#include "fileops/move_job.h"
#include "fileops/copy_job.h"
#include "fileops/create_folder.h"
#include "scripted_control.h"
#include "settings/settings_vars.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace karvo_test {
namespace {

// Each test begins with src holding the folder A, the file z and the link L to A, and with an
// empty dst on the same volume. The card, reached as \Card, is the second volume for the moves
// that have to copy. The questions in control.shown add up over a whole test, so a test that moves
// more than once clears them where it needs a fresh count.
class MoveJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        config::conf_move_over = true;
        device.WriteHostFile("src/A/x", "x");
        device.WriteHostFile("src/A/s/y", "y");
        device.WriteHostFile("src/z", "z");
        ASSERT_EQ(symlink("A", device.HostPath("src/L").c_str()), 0);
        device.MakeHostDir("dst");
    }
    // The setting is global, so a test that turns the question off must not leave it off for the
    // tests that run after it.
    void TearDown() override { config::conf_move_over = true; }
    void Move(const std::vector<std::u16string>& names, std::u16string destination) {
        Targets targets(u"\\src\\", names);
        OperationContext_c context(control, OP_MOVE);
        MoveJob job(context, targets.Set(), std::move(destination));
        job.finishedEntry = [this](std::u16string_view name) { finished.emplace_back(name); };
        job.Run();
    }
    // The snapshot maps each path below the folder to "d" for a folder or "f:" and the contents
    // for a file, so one comparison covers names and contents together. An empty argument takes in
    // the whole device.
    HostTree Tree(std::string_view relative) const { return SnapshotHostTree(device.HostPath(relative)); }

    TempDevice device{u"Card"};
    ScriptedControl control;
    std::vector<std::u16string> finished;
};

TEST_F(MoveJobTest, RenamesEachEntryWholeLinksThemselves) {
    const HostTree before = Tree("src");
    Move({u"A", u"z", u"L"}, u"\\dst");
    EXPECT_EQ(Tree("dst"), before);
    EXPECT_TRUE(Tree("src").empty());
    EXPECT_EQ(finished, (std::vector<std::u16string>{u"A", u"z", u"L"}));
    EXPECT_TRUE(control.shown.empty());
}

TEST_F(MoveJobTest, DestinationsThatDoNotExistYet) {
    Move({u"A"}, u"\\dst\\Renamed");  // the single folder takes the name
    // A itself becomes Renamed, so its contents lie directly below the new name with no A in
    // between.
    EXPECT_EQ(Tree("dst/Renamed"), (HostTree{{"x", "f:x"}, {"s", "d"}, {"s/y", "f:y"}}));
    Move({u"z", u"L"}, u"\\dst\\New");  // two files: a new folder of that name
    EXPECT_TRUE(control.shown.empty());
    EXPECT_EQ(Tree("dst/New").count("z") + Tree("dst/New").count("L"), 2u);
    device.WriteHostFile("src/B/b", "b");
    device.WriteHostFile("src/c", "c");
    control.shown.clear();
    Move({u"B", u"c"}, u"\\dst\\Both");  // created first, then both moved in
    EXPECT_TRUE(control.shown.empty());
    EXPECT_EQ(Tree("dst/Both"), (HostTree{{"B", "d"}, {"B/b", "f:b"}, {"c", "f:c"}}));
}

// Two listed names the device takes for one: the second is asked about
// even with the overwrite question turned off, and the first stays whole.
TEST_F(MoveJobTest, NamesDifferingOnlyInCaseNeverReplaceEachOther) {
    // With the setting off, the question about an existing destination is not asked. The one
    // expected here concerns an entry this same job has put there, and it has a code of its own,
    // ERR_DESTINATION_WRITTEN, apart from ERR_DESTINATION_EXISTS.
    config::conf_move_over = false;
    device.WriteHostFile("src/Readme.txt", "first");
    device.WriteHostFile("src/README.txt", "second");
    control.answers = {kAnswerSkip};
    Move({u"Readme.txt", u"README.txt"}, u"\\dst");
    ASSERT_EQ(control.shown.size(), 1u);
    EXPECT_EQ(control.shown[0].code, ERR_DESTINATION_WRITTEN);
    EXPECT_EQ(control.shown[0].message, u"Destination already exists");
    EXPECT_EQ(Tree("dst"), (HostTree{{"Readme.txt", "f:first"}}));
    EXPECT_EQ(device.ReadHostFile("src/README.txt"), "second");
}

// Whatever writes into a folder first removes the temporaries a killed run
// left there, and only names of exactly the form the copy engine makes.
TEST_F(MoveJobTest, WritingIntoAFolderSweepsLeftoverTemporariesOnly) {
    // The form is ".karvo~", eight lower-case hexadecimal digits and ".tmp". The names in `others`
    // miss it by having no digits, capitals, something after or before it, seven digits, or a g as
    // the eighth.
    const std::vector<std::string> ours = {".karvo~0123abcd.tmp", ".karvo~ffffffff.tmp"};
    const std::vector<std::string> others = {".karvo~keep",          ".KARVO~0123ABCD.TMP", ".karvo~0123abcd.tmp.bak",
                                             "x.karvo~0123abcd.tmp", ".karvo~0123abc.tmp",  ".karvo~0123abcg.tmp"};
    struct Case {
        const char* label;
        std::function<void()> run;
        std::string folder;  // host folder written into
    } cases[] = {
        {"a move into a folder", [&] { Move({u"z"}, u"\\dst"); }, "dst"},
        {"a rename in place", [&] { Move({u"z"}, u"\\src\\renamed"); }, "src"},
        {"a move to a new name", [&] { Move({u"z"}, u"\\dst\\new"); }, "dst"},
        {"a folder created", [&] { EXPECT_TRUE(CreateFolder(control, u"\\dst\\made", true)); }, "dst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        device.WriteHostFile("src/z", "z");
        for (const auto& name : ours) device.WriteHostFile(c.folder + "/" + name, "left over");
        // A leftover may carry the read-only attribute, which stops an ordinary delete through
        // this API; the sweep has to remove it all the same.
        ASSERT_TRUE(SetFileAttributesW(Utf16("\\" + c.folder + "\\" + ours[1]).c_str(), FILE_ATTRIBUTE_READONLY));
        for (const auto& name : others) device.WriteHostFile(c.folder + "/" + name, "not ours");
        device.MakeHostDir(c.folder + "/.karvo~00000000.tmp");  // a folder is never ours
        c.run();
        EXPECT_TRUE(control.shown.empty());
        for (const auto& name : ours) EXPECT_FALSE(device.HostExists(c.folder + "/" + name)) << name;
        for (const auto& name : others) {
            EXPECT_EQ(device.ReadHostFile(c.folder + "/" + name), "not ours") << name;
            unlink(device.HostPath(c.folder + "/" + name).c_str());
        }
        EXPECT_TRUE(device.HostExists(c.folder + "/.karvo~00000000.tmp"));
        rmdir(device.HostPath(c.folder + "/.karvo~00000000.tmp").c_str());
    }
}

// A listed entry replaced by one whose name differs only in letter case
// since the listing, or gone, is file not found: the other entry stays.
TEST_F(MoveJobTest, AListedEntryGoneSinceTheListingIsFileNotFound) {
    device.WriteHostFile("src/a.txt", "a");
    device.MakeHostDir("src/Gone");
    Targets targets(u"\\src\\", {u"a.txt", u"Gone", u"z"});
    // The targets have to be made before this rename and before Gone is removed, since the test is
    // about a listing that is out of date when the job runs.
    ASSERT_EQ(rename(device.HostPath("src/a.txt").c_str(), device.HostPath("src/A.TXT").c_str()), 0);
    RemoveHostTree(device.HostPath("src/Gone"));
    control.answers = {kAnswerSkip, kAnswerSkip};
    OperationContext_c context(control, OP_MOVE);
    MoveJob job(context, targets.Set(), u"\\dst");
    job.Run();
    ASSERT_EQ(control.shown.size(), 2u);
    for (const AskedQuestion& q : control.shown) EXPECT_EQ(q.code, DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_EQ(device.ReadHostFile("src/A.TXT"), "a");
    // Skip passes over only the entry asked about: z, listed after the two missing ones, is still
    // moved.
    EXPECT_EQ(Tree("dst"), (HostTree{{"z", "f:z"}}));
}

TEST_F(MoveJobTest, ExistingEntriesAtTheDestination) {
    device.WriteHostFile("dst/z", "old");
    device.WriteHostFile("dst/A/keep", "keep");
    struct Case {
        const char* label;
        std::vector<std::u16string> names;
        std::deque<int> answers;
        DWORD secondCode;  // asked after Overwrite, or ~0 for none
    } cases[] = {
        {"skip keeps both", {u"z"}, {kAnswerSkip}, ~0u},
        {"a folder onto a folder is refused by the platform",
         {u"A"},
         {kAnswerOverwrite, kAnswerSkip},
         ERROR_ALREADY_EXISTS},
        {"overwrite replaces a file", {u"z"}, {kAnswerOverwrite}, ~0u},
    };
    // The rows run in this order on the same files: Skip has to leave both z files in place for
    // the last row, which overwrites dst/z. The folder row meets two questions, first the existing
    // destination and then the platform's refusal, and its second answer passes A over.
    for (const auto& c : cases) {
        control.shown.clear();
        control.answers = c.answers;
        Move(c.names, u"\\dst");
        ASSERT_GE(control.shown.size(), 1u) << c.label;
        EXPECT_EQ(control.shown[0].code, ERR_DESTINATION_EXISTS) << c.label;
        if (c.secondCode != ~0u) {
            ASSERT_EQ(control.shown.size(), 2u) << c.label;
            EXPECT_EQ(control.shown[1].code, c.secondCode) << c.label;
            EXPECT_EQ(control.shown[1].kind, QUESTION_SKIP) << c.label;
        }
    }
    EXPECT_EQ(device.ReadHostFile("dst/z"), "z");
    EXPECT_FALSE(device.HostExists("src/z"));
    EXPECT_EQ(Tree("dst/A"), (HostTree{{"keep", "f:keep"}}));
    EXPECT_TRUE(device.HostExists("src/A/x"));
}

TEST_F(MoveJobTest, OntoItselfAndIntoItselfAreRefused) {
    const HostTree before = Tree("");
    // A already lies in \src, so the first destination is A's own place; the second lies inside A,
    // and a folder cannot be moved below itself.
    for (std::u16string destination : {u"\\src", u"\\src\\A\\s"}) {
        control.shown.clear();
        Move({u"A"}, destination);
        ASSERT_EQ(control.shown.size(), 1u);
        EXPECT_EQ(control.shown[0].code, ERR_MOVE_ONTO_ITSELF);
        EXPECT_EQ(control.shown[0].kind, QUESTION_CANCEL);
    }
    EXPECT_EQ(Tree(""), before);
}

TEST_F(MoveJobTest, EveryCallFailsOnceInTurnAndEveryEntryStaysInOnePlace) {
    device.WriteHostFile("dst/z", "old");
    const HostTree original = Tree("src");
    // Four functions, four call numbers and three answers make 48 runs. A number beyond the calls
    // a run makes gives a run without a fault, which has to pass the same checks.
    for (const char* function : {"MoveFileW", "MoveFileExW", "GetFileAttributesW", "FindFirstFileW"}) {
        for (int nth = 1; nth <= 4; ++nth) {
            for (int answer : {kAnswerRetry, kAnswerSkip, kAnswerCancel}) {
                ScriptedControl run;
                run.fallback = answer;
                // The fault's question gets the answer; any later one Cancel.
                int asked = 0;
                SetQuestionWindow([&](const QuestionRequest& q) {
                    // The existing dst/z brings an overwrite question of its own. It is answered
                    // without being counted, so that `answer` is kept for the first question about
                    // the fault.
                    if (q.kind == QUESTION_OVERWRITE) return kAnswerOverwrite;
                    return asked++ == 0 ? answer : kAnswerCancel;
                });
                {
                    Targets targets(u"\\src\\", {u"A", u"z", u"L"});
                    OperationContext_c context(run, OP_MOVE);
                    MoveJob job(context, targets.Set(), u"\\dst");
                    // Injected after the targets and the job are made, so that only calls from
                    // here on count towards nth.
                    platform::InjectFault(function, nth, ERROR_WRITE_FAULT);
                    job.Run();
                }
                // A fault whose call never came would otherwise strike in the file calls of a
                // later run.
                platform::ClearFaults();
                const HostTree source = Tree("src"), moved = Tree("dst");
                for (const auto& [path, what] : original) {
                    const bool inSource = source.count(path) == 1, inDestination = moved.count(path) == 1;
                    if (path == "z") {
                        // dst has a z in either case, the old one or the moved one, so its
                        // presence proves nothing and its contents decide. After Skip, src has z
                        // and dst/z is "f:old", so true != false holds; after a move src has none
                        // and dst/z is "f:z", so false != true holds.
                        EXPECT_TRUE(inSource != (moved.at("z") == "f:z")) << function << nth << answer;
                    } else if (path.find('/') == std::string::npos) {
                        // Only the top entries A and L are checked here, as what lies inside A
                        // moves with it in a single rename.
                        EXPECT_NE(inSource, inDestination) << function << " " << nth << " " << answer << " " << path;
                    }
                }
                // Put everything back for the next run.
                for (const char* name : {"A", "L"})
                    if (device.HostExists(std::string("dst/") + name))
                        rename(device.HostPath(std::string("dst/") + name).c_str(),
                               device.HostPath(std::string("src/") + name).c_str());
                // A moved z has replaced the old dst/z, so both files are written again rather
                // than moved back.
                if (!device.HostExists("src/z")) device.WriteHostFile("src/z", "z");
                device.WriteHostFile("dst/z", "old");
                ASSERT_EQ(Tree("src"), original);
            }
        }
    }
}

TEST_F(MoveJobTest, AcrossVolumesCopiesThenRemovesEachSource) {
    const HostTree before = Tree("src");
    Targets targets(u"\\src\\", {u"A", u"z", u"L"});
    OperationContext_c context(control, OP_MOVE);
    CopyJob job(context, targets.Set(), u"\\Card", true);
    job.Prepare();
    while (job.Step()) {}
    EXPECT_TRUE(control.shown.empty());
    EXPECT_EQ(SnapshotHostTree(device.CardDir()), before);
    EXPECT_TRUE(Tree("src").empty());

    // A source that cannot be deleted and is skipped stays; its copy goes.
    device.WriteHostFile("src/kept", "kept");
    device.WriteHostFile("src/other", "other");
    Targets again(u"\\src\\", {u"kept", u"other"});
    OperationContext_c secondContext(control, OP_MOVE);
    CopyJob second(secondContext, again.Set(), u"\\Card", true);
    second.Prepare();
    // The first delete of a source fails, and that is the delete of kept, listed first. After Skip
    // its copy is taken back from the card, so that kept stays in one place only, and the job goes
    // on to move other.
    platform::InjectFault("DeleteFileIfSameW", 1, ERROR_SHARING_VIOLATION);
    control.answers = {kAnswerSkip};
    while (second.Step()) {}
    EXPECT_EQ(control.shown.size(), 1u);
    EXPECT_EQ(Tree("src"), (HostTree{{"kept", "f:kept"}}));
    EXPECT_EQ(SnapshotHostTree(device.CardDir()).count("kept"), 0u);
    EXPECT_EQ(SnapshotHostTree(device.CardDir()).count("other"), 1u);

    // When the copy has already replaced a file at the destination (the user
    // chose to overwrite it) and the source then stays, the copy stays too:
    // removing it would leave neither the old file nor the new one there.
    device.WriteHostFile("src/same", "new data");
    std::FILE* old = std::fopen((device.CardDir() + "/same").c_str(), "w");
    ASSERT_TRUE(old);
    std::fputs("old data", old);
    std::fclose(old);
    Targets third(u"\\src\\", {u"same"});
    OperationContext_c thirdContext(control, OP_MOVE);
    CopyJob replacing(thirdContext, third.Set(), u"\\Card", true);
    replacing.Prepare();
    platform::InjectFault("DeleteFileIfSameW", 1, ERROR_SHARING_VIOLATION);
    // The first answer goes to the question about the existing file on the card, the second to the
    // failed delete of the source.
    control.answers = {kAnswerOverwrite, kAnswerSkip};
    while (replacing.Step()) {}
    EXPECT_EQ(Tree("src").count("same"), 1u);
    const HostTree card = SnapshotHostTree(device.CardDir());
    ASSERT_EQ(card.count("same"), 1u) << "neither the old file nor the new one is left";
    EXPECT_EQ(card.at("same"), "f:new data");
}

// No source goes before the copies made so far are on the destination's
// disk: when the card cannot be flushed, every source stays and the copies
// that may not have reached it go; once it can, the sources go in turn.
TEST_F(MoveJobTest, AcrossVolumesNoSourceGoesBeforeItsCopyIsFlushed) {
    const HostTree before = Tree("src");
    for (const int answer : {kAnswerSkip, kAnswerCancel}) {
        SCOPED_TRACE(answer == kAnswerSkip ? "Skip" : "Cancel");
        Targets targets(u"\\src\\", {u"A", u"z", u"L"});
        OperationContext_c context(control, OP_MOVE);
        CopyJob job(context, targets.Set(), u"\\Card", true);
        job.Prepare();
        // The first flush of the card fails, so the job cannot count on its copies having reached
        // the disk and may not delete their sources.
        platform::InjectFault("FlushVolumeW", 1, ERROR_WRITE_FAULT);
        control.shown.clear();
        control.answers = {answer};
        while (job.Step()) {}
        platform::ClearFaults();
        ASSERT_GE(control.shown.size(), 1u);
        EXPECT_EQ(control.shown[0].code, static_cast<DWORD>(ERROR_WRITE_FAULT));
        EXPECT_EQ(Tree("src"), before) << "every source stays";
        // Folders made on the card may remain, as they hold no data of a source. "d" is their mark
        // in the snapshot, so a copied file left there would fail.
        for (const auto& [path, what] : SnapshotHostTree(device.CardDir()))
            EXPECT_EQ(what, "d") << path << ": a copy of a source that stays";
    }
    // Flushed, the move completes.
    Targets targets(u"\\src\\", {u"A", u"z", u"L"});
    OperationContext_c context(control, OP_MOVE);
    CopyJob job(context, targets.Set(), u"\\Card", true);
    job.Prepare();
    control.shown.clear();
    // Any folders the two failed rounds left on the card have to be taken up without a question,
    // and the card has to end up equal to the source tree.
    while (job.Step()) {}
    EXPECT_TRUE(control.shown.empty());
    EXPECT_TRUE(Tree("src").empty());
    EXPECT_EQ(SnapshotHostTree(device.CardDir()), before);
}

}  // namespace
}  // namespace karvo_test
