// The delete engine on real files: trees, links, read-only files, skips
// inside folders, Cancel, deep trees, every kind of name, listings that
// went stale, and a failure of every call of the walk in turn.
#include "fileops/delete_job.h"
#include "scripted_control.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo_test {
namespace {

// Fixture shared by the delete tests: each test gets its own temporary device and scripted
// control, lays out files through host paths, deletes them through device paths such as \src\, and
// then compares host snapshots. In a snapshot a folder reads "d" and a file reads "f:" followed by
// its contents, so one map comparison covers names, kinds and data together.
class DeleteJobTest : public ::testing::Test {
protected:
    // Runs a job to its end; the entries it handled.
    int Delete(const std::vector<std::u16string>& names, std::u16string from = u"\\src\\") {
        // The listing is built here, so files must exist on disk before Delete is called. Locals
        // are destroyed in reverse order, so the targets and the context both outlive the job that
        // was given them.
        Targets targets(from, names);
        OperationContext_c context(control, OP_DELETE);
        DeleteJob job(context, targets.Set());
        // Counts the calls that returned true; the last call, which returns false, handles no
        // entry and is left out. The cap turns a walk that never finishes into a failed check
        // instead of a hang.
        int steps = 0;
        while (job.Step() && steps < 100000) ++steps;
        EXPECT_TRUE(job.Ended());
        EXPECT_EQ(job.Count(), steps) << "each step handles one entry";
        return job.Count();
    }
    HostTree Tree(std::string_view relative) const { return SnapshotHostTree(device.HostPath(relative)); }
    // lstat looks at the entry itself, not at a link's target. A missing entry also gives false,
    // so a caller that means "read-only" has to check separately that the file is still there.
    bool HostWritable(std::string_view relative) const {
        struct stat st;
        return lstat(device.HostPath(relative).c_str(), &st) == 0 && (st.st_mode & S_IWUSR);
    }
    // The view need not end in a null, hence the temporary string for the call. A failed ASSERT
    // returns from this helper only; the calling test carries on.
    void MakeReadOnly(std::u16string_view path) const {
        ASSERT_TRUE(SetFileAttributesW(std::u16string(path).c_str(), FILE_ATTRIBUTE_READONLY));
    }

    TempDevice device;
    ScriptedControl control;
};

TEST_F(DeleteJobTest, TreesGoWholeLinksGoThemselvesAndNothingOutsideIsTouched) {
    device.WriteHostFile("src/A/x", "x");
    device.WriteHostFile("src/A/s/y", "y");
    device.WriteHostFile("src/A/.hidden", "h");
    device.MakeHostDir("src/A/empty");
    device.WriteHostFile("src/z", "z");
    device.WriteHostFile("outside/keep", "keep");
    // A relative link target is resolved from the folder holding the link, so src/L needs one step
    // up while src/A/in needs two.
    ASSERT_EQ(symlink("../outside", device.HostPath("src/L").c_str()), 0);          // a folder link
    ASSERT_EQ(symlink("../outside/keep", device.HostPath("src/M").c_str()), 0);     // a file link
    ASSERT_EQ(symlink("../../outside", device.HostPath("src/A/in").c_str()), 0);    // inside the walk
    // The result is kept only to word the failure message below; the test holds whether or not the
    // attribute could be set.
    const bool system = SetFileAttributesW(u"\\src\\A\\x", FILE_ATTRIBUTE_SYSTEM);  // where the host keeps it
    // Taken before the job runs, so that a link followed by mistake would show as a difference in
    // the outside folder.
    const HostTree outside = Tree("outside");

    // x, y, s, .hidden, empty, in, A, z, L, M
    EXPECT_EQ(Delete({u"A", u"z", u"L", u"M"}), 10);
    EXPECT_TRUE(control.shown.empty()) << "hidden" << (system ? " and system" : "") << " files need no question";
    EXPECT_TRUE(Tree("src").empty());
    EXPECT_EQ(Tree("outside"), outside);
}

TEST_F(DeleteJobTest, ReadOnlyFilesAskOnceWithDeleteAll) {
    for (const char* name : {"r1", "r2", "r3"}) device.WriteHostFile(std::string("src/R/") + name, name);
    for (const char16_t* name : {u"\\src\\R\\r1", u"\\src\\R\\r2", u"\\src\\R\\r3"}) MakeReadOnly(name);

    control.answers = {kAnswerOverwriteAll};
    // Three files and the folder R itself make 4. The single queued answer covers r1, and r2 and
    // r3 then go without a question.
    EXPECT_EQ(Delete({u"R"}), 4);
    ASSERT_EQ(control.shown.size(), 1u);
    EXPECT_EQ(control.shown[0].code, ERR_READ_ONLY);
    EXPECT_EQ(control.shown[0].kind, QUESTION_OVERWRITE);
    EXPECT_EQ(control.shown[0].source, u"\\src\\R\\r1");
    EXPECT_FALSE(device.HostExists("src/R"));

    // A new deletion asks again; Skip leaves the file as it was.
    device.WriteHostFile("src/q", "q");
    MakeReadOnly(u"\\src\\q");
    control.shown.clear();
    control.answers = {kAnswerSkip};
    // A skipped entry still counts as handled, so the result is 1 although the file stays. Delete
    // builds a fresh context and job, so the earlier answer for all files does not carry over.
    EXPECT_EQ(Delete({u"q"}), 1);
    EXPECT_EQ(control.shown.size(), 1u);
    EXPECT_EQ(device.ReadHostFile("src/q"), "q");
    EXPECT_FALSE(HostWritable("src/q")) << "still read-only";
}

TEST_F(DeleteJobTest, ASkipInsideAFolderAsksOnceForTheFolderNotForEachLevelAbove) {
    device.WriteHostFile("src/A/B/C/x", "x");
    device.WriteHostFile("src/A/B/C/kept", "kept");
    device.WriteHostFile("src/A/B/other", "o");
    device.WriteHostFile("src/A/sibling/y", "y");
    MakeReadOnly(u"\\src\\A\\B\\C\\kept");
    // Skipping "kept" leaves C non-empty, which raises the second question. B and A are then
    // non-empty as well, but they must stay silently: a third question would break the size check
    // below.
    control.answers = {kAnswerSkip, kAnswerSkip};  // the read-only file, then its folder

    // x, kept, C, other, B, y, sibling, A: every entry counts, skipped or not.
    EXPECT_EQ(Delete({u"A"}), 8);
    ASSERT_EQ(control.shown.size(), 2u);
    EXPECT_EQ(control.shown[0].code, ERR_READ_ONLY);
    EXPECT_EQ(control.shown[1].code, static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_TRUE(control.shown[1].system);
    EXPECT_EQ(control.shown[1].kind, QUESTION_SKIP);
    EXPECT_EQ(control.shown[1].source, u"\\src\\A\\B\\C");
    // Of the 8 entries counted, x, other, y and sibling are gone, while kept and the three folders
    // above it remain.
    EXPECT_EQ(Tree("src"), (HostTree{{"A", "d"}, {"A/B", "d"}, {"A/B/C", "d"}, {"A/B/C/kept", "f:kept"}}));
}

TEST_F(DeleteJobTest, CancelMidTreeLeavesTheRestInPlace) {
    for (int i = 0; i < 100; ++i) device.WriteHostFile("src/Big/f" + std::to_string(i), "data");
    device.WriteHostFile("src/after", "after");
    Targets targets(u"\\src\\", {u"Big", u"after"});
    OperationContext_c context(control, OP_DELETE);
    DeleteJob job(context, targets.Set());
    // Each step removes one file of Big, so 30 steps leave 70 of the 100. The folder itself would
    // come only after its last file.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(job.Step());
    control.cancelNow = true;
    EXPECT_FALSE(job.Step());
    EXPECT_TRUE(job.Cancelled());
    // A cancelled job stays ended: another call does nothing, and the count stays at 30.
    EXPECT_FALSE(job.Step());
    EXPECT_EQ(job.Count(), 30);
    EXPECT_EQ(Tree("src/Big").size(), 70u);
    EXPECT_TRUE(device.HostExists("src/after"));

    // Cancel given as an answer stops at once too.
    device.WriteHostFile("src/Big/f0", "ro");
    MakeReadOnly(u"\\src\\Big\\f0");
    control.cancelNow = false;
    control.answers = {kAnswerCancel};
    Targets again(u"\\src\\", {u"Big"});
    OperationContext_c secondContext(control, OP_DELETE);
    DeleteJob second(secondContext, again.Set());
    while (second.Step()) {}
    EXPECT_TRUE(second.Cancelled());
    EXPECT_TRUE(device.HostExists("src/Big/f0"));
}

TEST_F(DeleteJobTest, DeepTreesAndNamesOfEveryKind) {
    std::string deep = "src/N";
    // Builds src/N followed by one hundred nested folders named d, with the leaf at the bottom.
    for (int i = 0; i < 100; ++i) deep += "/d";
    device.WriteHostFile(deep + "/leaf", "leaf");
    device.WriteHostFile("src/N/" + std::string(255, 'n'), "long");
    device.WriteHostFile("src/N/bad\xff\xfe", "bytes");
    device.WriteHostFile("src/N/a:b*c?d\"e<f>g|h\\i", "reserved");
    device.WriteHostFile("src/N/trailing. ", "dot and space");
    device.WriteHostFile("src/N/\xce\xb1\xe2\x82\xac\xf0\x9f\x98\x80", "unicode");
    device.WriteHostFile("src/N/Case", "upper");
    device.WriteHostFile("src/N/case", "lower");
    // One hundred nested folders, the leaf, the seven oddly named files directly in N, and N
    // itself: 109 entries.
    EXPECT_EQ(Delete({u"N"}), 100 + 1 + 7 + 1);
    EXPECT_TRUE(control.shown.empty());
    EXPECT_FALSE(device.HostExists("src/N"));

    // Listed one by one, each name reaches exactly its own entry.
    device.WriteHostFile("src/Case", "upper");
    device.WriteHostFile("src/case", "lower");
    device.WriteHostFile("src/bad\xff", "bytes");
    device.WriteHostFile("src/a:b", "reserved");
    // The byte 0xFF, which is not valid UTF-8, appears in the device name as 0xDC00 + 0xFF =
    // 0xDCFF, and the colon (0x3A) as 0xF000 + 0x3A = 0xF03A. The literal is split before the b
    // because b is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(Delete({u"case", Utf16("bad") + char16_t(0xDCFF),
                      u"a\xF03A"
                      u"b"}),
              3);
    EXPECT_TRUE(control.shown.empty());
    // Only the lower-case file was named, so its upper-case twin must survive; a match that
    // ignored case could have taken the wrong one.
    EXPECT_EQ(Tree("src"), (HostTree{{"Case", "f:upper"}}));
}

TEST_F(DeleteJobTest, AListingThatWentStaleSaysFileNotFoundAndTouchesNothingElse) {
    device.WriteHostFile("src/gone", "g");
    device.WriteHostFile("src/recased", "r");
    device.WriteHostFile("src/Folder/x", "x");
    device.WriteHostFile("src/kind", "k");
    device.WriteHostFile("src/stays", "s");
    // Must come before the changes below: the job then works from names and kinds that no longer
    // fit the disk.
    Targets targets(u"\\src\\", {u"gone", u"recased", u"Folder", u"kind", u"stays"});
    // The disk changes behind the pane's back.
    ASSERT_EQ(unlink(device.HostPath("src/gone").c_str()), 0);
    // Only the case changes, so a lookup that ignored case would still find the entry and delete
    // it.
    ASSERT_EQ(rename(device.HostPath("src/recased").c_str(), device.HostPath("src/RECASED").c_str()), 0);
    ASSERT_EQ(rename(device.HostPath("src/Folder").c_str(), device.HostPath("src/FOLDER").c_str()), 0);
    ASSERT_EQ(unlink(device.HostPath("src/kind").c_str()), 0);
    // The name is the same, but the listed file is now a folder. It has to be refused like a
    // missing file, or the new contents would be lost.
    device.WriteHostFile("src/kind/inside", "a folder now");
    control.fallback = kAnswerSkip;
    OperationContext_c context(control, OP_DELETE);
    DeleteJob job(context, targets.Set());
    while (job.Step()) {}
    EXPECT_EQ(job.Count(), 5);
    // Four of the five entries raise a question; "stays" is unchanged and is deleted without one,
    // which is why it is absent from the tree below.
    ASSERT_EQ(control.shown.size(), 4u);
    for (const auto& q : control.shown) {
        EXPECT_EQ(q.code, static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << Utf8(q.source);
        EXPECT_TRUE(q.system);
    }
    EXPECT_EQ(Tree("src"), (HostTree{{"RECASED", "f:r"},
                                     {"FOLDER", "d"},
                                     {"FOLDER/x", "f:x"},
                                     {"kind", "d"},
                                     {"kind/inside", "f:a folder now"}}));
}

// Every call of the walk fails once in turn, answered in every way: each
// entry is either gone or in place with its contents and attributes, the
// link's target is never touched, and Retry gets past the failure.
TEST(DeleteJobFaults, EveryCallOfTheWalkFailsOnceInTurn) {
    constexpr const char* kFunctions[] = {"FindFirstFileW", "FindNextFileW", "SetFileAttributesW", "DeleteFileW",
                                          "RemoveDirectoryW"};
    constexpr int kAnswers[] = {kAnswerRetry, kAnswerSkip, kAnswerSkipAll, kAnswerCancel};
    int asked = 0;
    for (const char* function : kFunctions) {
        for (int nth = 1; nth <= 8; ++nth) {
            for (int answer : kAnswers) {
                const std::string label =
                    std::string(function) + " #" + std::to_string(nth) + " answer " + std::to_string(answer);
                // A new device for each of the 5 × 8 × 4 = 160 combinations, so no run inherits
                // what an earlier one left behind.
                TempDevice run;
                run.WriteHostFile("src/A/x", "x");
                run.WriteHostFile("src/A/s/y", "y");
                run.WriteHostFile("src/A/s/.h", "h");
                run.WriteHostFile("src/r", "r");
                run.WriteHostFile("outside/keep", "keep");
                ASSERT_EQ(symlink("../outside", run.HostPath("src/A/L").c_str()), 0);
                ASSERT_TRUE(SetFileAttributesW(u"\\src\\r", FILE_ATTRIBUTE_READONLY));
                const HostTree original = SnapshotHostTree(run.HostPath("src"));

                ScriptedControl faults;
                Targets targets(u"\\src\\", {u"A", u"r"});
                OperationContext_c context(faults, OP_DELETE);
                DeleteJob job(context, targets.Set());
                // The fault's question gets the answer; a later one (a folder
                // left non-empty) is skipped, so that Retry cannot loop.
                SetQuestionWindow([&](const QuestionRequest& q) {
                    // The read-only question about r is expected in ordinary runs too. It is
                    // answered without being recorded, so that the first recorded question is the
                    // one that gets the answer under test.
                    if (q.kind == QUESTION_OVERWRITE) return kAnswerOverwrite;
                    faults.shown.push_back({0, false, q.kind, std::u16string(q.message), std::u16string(q.source), {}});
                    return faults.shown.size() == 1 ? answer : (answer == kAnswerCancel ? answer : kAnswerSkip);
                });
                // Armed only after the setup, which itself calls SetFileAttributesW; armed sooner,
                // the setup's calls would use up the count. When the walk makes fewer than nth
                // such calls, the fault never fires and the run is a plain deletion.
                platform::InjectFault(function, nth, ERROR_WRITE_FAULT);
                int steps = 0;
                while (job.Step() && ++steps < 1000) {}
                // Disarms a fault that was never reached, before the checks below and the next
                // run's setup.
                platform::ClearFaults();
                EXPECT_TRUE(job.Ended()) << label;
                asked += static_cast<int>(faults.shown.size());

                const HostTree left = SnapshotHostTree(run.HostPath("src"));
                // Entries may be missing but not new or altered, so the loop goes over what is
                // left rather than over the original.
                for (const auto& [path, what] : left) {
                    const auto it = original.find(path);
                    EXPECT_TRUE(it != original.end() && it->second == what) << label << ": " << path << " changed";
                }
                // The snapshot comparison does not show write permission, so r is checked
                // separately: if deleting it fails after its attribute was cleared, the attribute
                // has to be put back.
                if (left.count("r")) {
                    struct stat st;
                    ASSERT_EQ(lstat(run.HostPath("src/r").c_str(), &st), 0);
                    EXPECT_FALSE(st.st_mode & S_IWUSR) << label << ": r kept without its read-only attribute";
                }
                EXPECT_EQ(run.ReadHostFile("outside/keep"), "keep") << label;
                // A folder that cannot be listed walks as an empty one.
                const bool search = std::string_view(function).starts_with("Find");
                if (answer == kAnswerRetry && !search) {
                    EXPECT_TRUE(left.empty()) << label << ": Retry finishes the job";
                }
                // Without a recorded question no Cancel was ever given and the job simply ran to
                // its end, hence the second condition.
                if (answer == kAnswerCancel && !faults.shown.empty()) {
                    EXPECT_TRUE(job.Cancelled()) << label;
                }
            }
        }
    }
    // If no fault were ever reached, every run would be a plain deletion and the checks above
    // would pass without testing anything.
    EXPECT_GT(asked, 0) << "the failures reached the questions";
}

}  // namespace
}  // namespace karvo_test
