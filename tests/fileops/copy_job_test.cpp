// The copy engine on real files: trees, destinations, questions and their
// answers, links and special files, temporaries, cards, sizes that change.
#include "fileops/copy_job.h"
#include "scripted_control.h"
#include "settings/settings_vars.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo_test {
namespace {

// Run drives a CopyJob step by step and Copy builds one from names and a destination; tests that
// must act in the middle of a job build it themselves and call Step. The starting tree has a file
// of 200000 bytes, an empty file in a subfolder, a one-byte file and an empty dst.
class CopyJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These settings are global, so they are set before each test and put back after it;
        // several tests switch them off to have existing files replaced without a question.
        config::conf_copy_over = true;
        config::conf_move_over = true;
        device.WriteHostFile("src/A/x", std::string(200000, 'x'));
        device.WriteHostFile("src/A/s/y", "");
        device.WriteHostFile("src/z", "z");
        device.MakeHostDir("dst");
    }
    void TearDown() override {
        config::conf_copy_over = true;
        config::conf_move_over = true;
    }

    // Runs a job to its end; the number of steps it took.
    int Run(CopyJob& job) {
        // Prepare comes before the first Step in every test here. The limit of 100000 steps turns
        // a job that never finishes into a failed Ended() check instead of a hang.
        job.Prepare();
        int steps = 0;
        while (job.Step() && steps < 100000) ++steps;
        EXPECT_TRUE(job.Ended());
        return steps;
    }
    // Targets, context and job live until Run returns, so the job can use them throughout. The
    // names are relative to from, which ends in a backslash. Nothing clears finished between
    // calls, so a test that copies several times finds the names of all its jobs there.
    int Copy(const std::vector<std::u16string>& names, std::u16string destination, bool move = false,
             std::u16string from = u"\\src\\") {
        Targets targets(from, names);
        OperationContext_c context(control, move ? OP_MOVE : OP_COPY);
        CopyJob job(context, targets.Set(), std::move(destination), move);
        job.finishedEntry = [this](std::u16string_view name) { finished.emplace_back(name); };
        return Run(job);
    }
    // The snapshot maps each relative path to its kind and contents: "d" for a folder, "f:" plus
    // the data for a file, "l:" plus the target for a link. Comparing two of them checks names,
    // data and stray files at once.
    HostTree Tree(std::string_view relative) const { return SnapshotHostTree(device.HostPath(relative)); }

    // The card's files lie in a host folder of their own, so tests look at them through CardDir()
    // and not through a path below the device root.
    TempDevice device{u"Card"};
    ScriptedControl control;
    std::vector<std::u16string> finished;
};

TEST_F(CopyJobTest, CopiesTreesWithTimesAndLeavesNoTemporaries) {
    struct stat before;
    ASSERT_EQ(stat(device.HostPath("src/A/x").c_str(), &before), 0);
    Copy({u"A", u"z"}, u"\\dst");
    const HostTree source = Tree("src"), copy = Tree("dst");
    // The equality also covers temporaries: one left in dst would be an entry that src does not
    // have.
    EXPECT_EQ(copy, source);
    EXPECT_TRUE(control.shown.empty());
    // A folder is reported before what it contains, and entries inside it are named relative to
    // the source folder, as in A\s\y.
    EXPECT_EQ(finished, (std::vector<std::u16string>{u"A", u"A\\x", u"A\\s", u"A\\s\\y", u"z"}))
        << "or the platform's order";
    struct stat after;
    ASSERT_EQ(stat(device.HostPath("dst/A/x").c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    // Windows file times count in units of 100 ns, so the last two digits of the nanoseconds
    // cannot survive: 123456789 and 123456700 both compare as 1234567.
    EXPECT_EQ(after.st_mtim.tv_nsec / 100, before.st_mtim.tv_nsec / 100);
}

TEST_F(CopyJobTest, DestinationsTheTextCanName) {
    // The rows run one after another on the same device. The card row has no expectFile because
    // its result lies outside the device root; it is checked once after the loop.
    struct Case {
        const char* label;
        std::vector<std::u16string> names;
        std::u16string destination;
        const char* expectFile;  // host path that must hold `expectContents`
        const char* expectContents;
    } cases[] = {
        {"a single folder to a new name is created first", {u"A"}, u"\\dst\\New", "dst/New/s/y", ""},
        {"a file to a new name", {u"z"}, u"\\dst\\renamed", "dst/renamed", "z"},
        {"the root", {u"z"}, u"", "z", "z"},
        {"a card", {u"z"}, u"\\Card", nullptr, nullptr},
        {"folders to a new folder", {u"A", u"z"}, u"\\dst\\Both", "dst/Both/z", "z"},
    };
    for (const auto& c : cases) {
        control.shown.clear();
        Copy(c.names, c.destination);
        EXPECT_TRUE(control.shown.empty()) << c.label;
        if (c.expectFile) {
            ASSERT_TRUE(device.HostExists(c.expectFile)) << c.label;
            EXPECT_EQ(device.ReadHostFile(c.expectFile), c.expectContents) << c.label;
        }
    }
    EXPECT_EQ(SnapshotHostTree(device.CardDir()), (HostTree{{"z", "f:z"}}));
    // A single folder sent to a new name takes that name itself: New holds what A holds, not a
    // folder A inside New.
    EXPECT_EQ(Tree("dst/New"), Tree("src/A"));
}

// Several entries sent to a name that does not exist go into a new folder
// of that name, copied or moved to a card alike; a single file sent there
// still takes the name.
TEST_F(CopyJobTest, SeveralFilesToANewNameGoIntoANewFolder) {
    // Each file contains its own name, so a mix-up between the three would show in the contents.
    for (const char* name : {"p1.jpg", "p2.jpg", "p3.jpg"}) device.WriteHostFile(std::string("src/") + name, name);
    Copy({u"p1.jpg", u"p2.jpg", u"p3.jpg"}, u"\\Card\\Holiday");
    EXPECT_TRUE(control.shown.empty());
    EXPECT_EQ(SnapshotHostTree(device.CardDir()), (HostTree{{"Holiday", "d"},
                                                            {"Holiday/p1.jpg", "f:p1.jpg"},
                                                            {"Holiday/p2.jpg", "f:p2.jpg"},
                                                            {"Holiday/p3.jpg", "f:p3.jpg"}}));
    // The copy above left the sources in place, so two of them can now be moved. p3.jpg is kept
    // for the single-file case at the end.
    Copy({u"p1.jpg", u"p2.jpg"}, u"\\Card\\Moved", true);
    EXPECT_EQ(Tree("src").count("p1.jpg") + Tree("src").count("p2.jpg"), 0u);
    EXPECT_EQ(SnapshotHostTree(device.CardDir() + "/Moved"),
              (HostTree{{"p1.jpg", "f:p1.jpg"}, {"p2.jpg", "f:p2.jpg"}}));
    Copy({u"p3.jpg"}, u"\\dst\\one.jpg");
    EXPECT_EQ(device.ReadHostFile("dst/one.jpg"), "p3.jpg");
}

// Each listed entry is looked up under its exact name: one gone since the
// pane listed it, or replaced by a name in other letter case, is asked
// about as file not found; Skip goes on with the rest, and nothing is
// written for it.
TEST_F(CopyJobTest, AListedEntryGoneSinceTheListingIsFileNotFound) {
    device.WriteHostFile("src/a.txt", "a");
    struct Case {
        const char* label;
        bool move;
        std::u16string destination;
        std::string destinationHost;
    } cases[] = {
        {"copy", false, u"\\dst", "dst"},
        {"move to a card", true, u"\\Card", ""},
    };
    for (const auto& c : cases) {
        device.MakeHostDir("src/Gone");
        device.WriteHostFile("src/a.txt", "a");
        // The target set is made while all three entries exist, and the folder is removed and the
        // file renamed afterwards; in the other order the set would not describe entries that went
        // missing.
        Targets targets(u"\\src\\", {u"Gone", u"a.txt", u"z"});
        RemoveHostTree(device.HostPath("src/Gone"));
        // On a host that tells letter case apart, a.txt is now gone and A.TXT is another name. A
        // lookup that ignored case would find it and copy, or on a move delete, an entry that was
        // not listed.
        ASSERT_EQ(rename(device.HostPath("src/a.txt").c_str(), device.HostPath("src/A.TXT").c_str()), 0);
        control.shown.clear();
        control.answers = {kAnswerSkip, kAnswerSkip};
        OperationContext_c context(control, c.move ? OP_MOVE : OP_COPY);
        CopyJob job(context, targets.Set(), c.destination, c.move);
        Run(job);
        ASSERT_EQ(control.shown.size(), 2u) << c.label;
        for (const AskedQuestion& q : control.shown) EXPECT_EQ(q.code, DWORD{ERROR_FILE_NOT_FOUND}) << c.label;
        EXPECT_EQ(control.shown[0].source, u"\\src\\Gone") << c.label;
        EXPECT_EQ(control.shown[1].source, u"\\src\\a.txt") << c.label;
        const HostTree written =
            c.destinationHost.empty() ? SnapshotHostTree(device.CardDir()) : Tree(c.destinationHost);
        EXPECT_EQ(written, (HostTree{{"z", "f:z"}})) << c.label;
        EXPECT_EQ(device.ReadHostFile("src/A.TXT"), "a") << c.label;
        // Both rows start from the same state, so the renamed file and the copies of z are
        // removed, and z is written again after the row that moved it away.
        RemoveHostTree(device.HostPath("src/A.TXT"));
        RemoveHostTree(device.HostPath("dst/z"));
        RemoveHostTree(device.CardDir() + "/z");
        if (c.move) device.WriteHostFile("src/z", "z");
    }
    // A single folder sent to a new name: nothing is made for it.
    device.MakeHostDir("src/Gone");
    Targets single(u"\\src\\", {u"Gone"});
    RemoveHostTree(device.HostPath("src/Gone"));
    control.shown.clear();
    OperationContext_c context(control, OP_COPY);
    CopyJob job(context, single.Set(), u"\\dst\\New", false);
    Run(job);
    ASSERT_EQ(control.shown.size(), 1u);
    EXPECT_EQ(control.shown[0].code, DWORD{ERROR_FILE_NOT_FOUND});
    // The missing source must be noticed before the destination folder is created, or an empty New
    // would be left behind.
    EXPECT_FALSE(device.HostExists("dst/New"));
}

// A link at the destination never leads a job into its own source: a
// destination whose path goes through a link (below what it shares with the
// source folder) is refused before anything is written. Copying inside a
// folder reached through a link still works.
TEST_F(CopyJobTest, ADestinationThroughALinkIsRefused) {
    // The link leads to the subfolder s of A, so copying A to \lnk would in truth write A into
    // itself, although the typed paths share nothing beyond the root.
    ASSERT_EQ(symlink("src/A/s", device.HostPath("lnk").c_str()), 0);
    const HostTree before = Tree("");
    struct Case {
        const char* label;
        std::vector<std::u16string> names;
        std::u16string destination;
        bool move;
    } cases[] = {
        {"a folder into a link to its own subfolder", {u"A"}, u"\\lnk", false},
        {"a folder below such a link", {u"A"}, u"\\lnk\\deeper", false},
        {"a move to a card through the link", {u"A"}, u"\\lnk", true},
    };
    for (const auto& c : cases) {
        control.told.clear();
        control.shown.clear();
        Copy(c.names, c.destination, c.move);
        EXPECT_EQ(control.told, (std::vector<std::u16string>{u"Error|Incorrect destination"})) << c.label;
        EXPECT_EQ(Tree(""), before) << c.label;
    }
    // Within the linked folder itself, names go where they are typed.
    control.told.clear();
    // Source and destination both start with \lnk, so the link belongs to their shared part and is
    // allowed. The new file appears on the host as src/A/s/y2.
    Copy({u"y"}, u"\\lnk\\y2", false, u"\\lnk\\");
    EXPECT_TRUE(control.told.empty());
    EXPECT_EQ(device.ReadHostFile("src/A/s/y2"), "");
}

TEST_F(CopyJobTest, RefusedDestinationsWriteNothing) {
    device.WriteHostFile("dst/file", "file");
    struct Case {
        const char* label;
        std::vector<std::u16string> names;
        std::u16string destination;
        // Two kinds of refusal are told apart here: a question with an error code, which goes to
        // control.shown, and a plain message, which goes to control.told. ~0u serves as the marker
        // for the second.
        DWORD code;  // asked, or ~0 for the "Incorrect destination" message
    } cases[] = {
        {"a file onto itself", {u"z"}, u"\\src", ERR_COPY_ONTO_ITSELF},
        {"a folder into itself", {u"A"}, u"\\src\\A\\s", ERR_COPY_ONTO_ITSELF},
        {"a folder into itself, other case", {u"A"}, u"\\SRC\\a\\s\\deeper", ERR_COPY_ONTO_ITSELF},
        {"a folder onto a file", {u"A"}, u"\\dst\\file", ~0u},
    };
    const HostTree before = Tree("");
    for (const auto& c : cases) {
        control.shown.clear();
        control.told.clear();
        Copy(c.names, c.destination);
        if (c.code == ~0u) {
            EXPECT_EQ(control.told, (std::vector<std::u16string>{u"Error|Incorrect destination"})) << c.label;
        } else {
            ASSERT_EQ(control.shown.size(), 1u) << c.label;
            EXPECT_EQ(control.shown[0].code, c.code) << c.label;
            // The question is of the Cancel kind, not the Skip kind used for a single failing
            // entry.
            EXPECT_EQ(control.shown[0].kind, QUESTION_CANCEL) << c.label;
        }
        EXPECT_EQ(Tree(""), before) << c.label;
    }
}

TEST_F(CopyJobTest, ExistingDestinationsAskAndKeepTheOldFileUntilReplaced) {
    struct Case {
        const char* label;
        bool confirm;
        bool readOnly;
        // The answers are used up in order. With confirmation on, a read-only target needs two:
        // one for replacing the file and one for its being read-only. Overwrite followed by Skip
        // therefore keeps "old", while Overwrite twice gives "z".
        std::deque<int> answers;
        const char* result;
        size_t questions;
    } cases[] = {
        {"skip keeps the old file", true, false, {kAnswerSkip}, "old", 1},
        {"cancel keeps the old file", true, false, {kAnswerCancel}, "old", 1},
        {"overwrite replaces it", true, false, {kAnswerOverwrite}, "z", 1},
        {"read-only asks again", true, true, {kAnswerOverwrite, kAnswerSkip}, "old", 2},
        {"read-only overwritten", true, true, {kAnswerOverwrite, kAnswerOverwrite}, "z", 2},
        {"no confirmation replaces at once", false, false, {}, "z", 0},
        {"no confirmation still asks for read-only", false, true, {kAnswerOverwrite}, "z", 1},
    };
    for (const auto& c : cases) {
        // The row before may have left the file with mode 0444, which would get in the way of
        // writing "old" into it again.
        chmod(device.HostPath("dst/z").c_str(), 0644);
        device.WriteHostFile("dst/z", "old");
        if (c.readOnly) chmod(device.HostPath("dst/z").c_str(), 0444);
        config::conf_copy_over = c.confirm;
        control.shown.clear();
        control.answers = c.answers;
        Copy({u"z"}, u"\\dst");
        EXPECT_EQ(device.ReadHostFile("dst/z"), c.result) << c.label;
        EXPECT_EQ(control.shown.size(), c.questions) << c.label;
        if (!control.shown.empty()) {
            // This is the first question of the row. ERR_READ_ONLY comes first only when
            // confirmation is off; otherwise the existing file is asked about first and the
            // read-only attribute second.
            EXPECT_EQ(control.shown[0].code, c.readOnly && !c.confirm ? ERR_READ_ONLY : ERR_DESTINATION_EXISTS);
        }
        EXPECT_TRUE(TemporariesIn(Tree("dst")).empty()) << c.label;
    }
}

TEST_F(CopyJobTest, PercentagesReachAHundredAndBytesStayWithinTheTotal) {
    device.WriteHostFile("src/empty", "");
    Targets targets(u"\\src\\", {u"empty"});
    OperationContext_c context(control, OP_COPY);
    CopyJob job(context, targets.Set(), u"\\dst", false);
    job.Prepare();
    // An empty file makes the job's total 0, so a percentage cannot come from dividing by it, yet
    // both percentages must still end at 100.
    EXPECT_EQ(job.Snapshot().jobTotal, 0u);
    int lastFile = 0;
    while (job.Step()) lastFile = std::max(lastFile, job.Snapshot().filePercent);
    EXPECT_EQ(lastFile, 100);
    EXPECT_EQ(job.Snapshot().jobPercent, 100);

    // A file that grows while it is copied is asked about and, on Retry,
    // copied again whole; the shown counts stay within the total.
    control.answers = {kAnswerRetry, kAnswerRetry};
    device.WriteHostFile("src/grows", std::string(20 << 20, 'g'));
    Targets growing(u"\\src\\", {u"grows"});
    OperationContext_c growContext(control, OP_COPY);
    CopyJob grow(growContext, growing.Set(), u"\\dst", false);
    grow.Prepare();
    bool appended = false;
    while (grow.Step()) {
        // The file is changed once, and only while its data is being copied. Appending again after
        // Retry would disturb the second attempt as well and raise another question.
        if (grow.State() == CopyJob::kCopyingData && !appended) {
            std::string more(1 << 20, 'h');
            FILE* f = fopen(device.HostPath("src/grows").c_str(), "ab");
            fwrite(more.data(), 1, more.size(), f);
            fclose(f);
            appended = true;
        }
        EXPECT_LE(grow.Snapshot().jobDone, grow.Snapshot().jobTotal);
        EXPECT_LE(grow.Snapshot().jobPercent, 100);
        EXPECT_LE(grow.Snapshot().filePercent, 100);
    }
    EXPECT_EQ(device.ReadHostFile("dst/grows"), device.ReadHostFile("src/grows"));
    EXPECT_EQ(control.shown.size(), 1u);

    // One that shrinks likewise; the total follows the version copied.
    device.WriteHostFile("src/shrinks", std::string(20 << 20, 's'));
    Targets shrinking(u"\\src\\", {u"shrinks"});
    OperationContext_c shrinkContext(control, OP_COPY);
    CopyJob shrink(shrinkContext, shrinking.Set(), u"\\dst", false);
    shrink.Prepare();
    bool cut = false;
    while (shrink.Step()) {
        if (shrink.State() == CopyJob::kCopyingData && !cut) {
            // The file is cut from 20 MiB to 10 MiB. After Retry the copy must have exactly the
            // shorter length, and the job must still reach 100 percent.
            ASSERT_EQ(truncate(device.HostPath("src/shrinks").c_str(), 10 << 20), 0);
            cut = true;
        }
        EXPECT_LE(shrink.Snapshot().jobPercent, 100);
    }
    EXPECT_EQ(device.ReadHostFile("dst/shrinks"), std::string(10 << 20, 's'));
    EXPECT_EQ(control.shown.size(), 2u);
    for (const auto& q : control.shown) EXPECT_EQ(q.code, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(shrink.Snapshot().jobPercent, 100);
}

TEST_F(CopyJobTest, SparseFilesKeepTheirHoles) {
    const int fd = open(device.HostPath("src/sparse").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Six bytes at 300 MiB, in a file that is then stretched to 1 GiB, leave a hole on both sides
    // of the data.
    ASSERT_EQ(pwrite(fd, "middle", 6, 300 << 20), 6);
    ASSERT_EQ(ftruncate(fd, 1 << 30), 0);
    close(fd);
    Copy({u"sparse"}, u"\\dst");
    struct stat copy;
    ASSERT_EQ(stat(device.HostPath("dst/sparse").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_size, 1 << 30);
    // st_blocks counts units of 512 bytes on Linux, so the limit of 4096 is 2 MiB. A copy with its
    // holes filled would take 2097152 blocks.
    EXPECT_LT(copy.st_blocks, 4096) << "the holes were filled";
    char buffer[6] = {};
    const int in = open(device.HostPath("dst/sparse").c_str(), O_RDONLY);
    ASSERT_EQ(pread(in, buffer, 6, 300 << 20), 6);
    close(in);
    EXPECT_EQ(std::string(buffer, 6), "middle");
}

TEST_F(CopyJobTest, CancelDuringDataLeavesNothingUnderTheName) {
    device.WriteHostFile("src/big", std::string(30 << 20, 'b'));
    device.WriteHostFile("dst/big", "old");
    // With confirmation on, the existing dst/big would raise a question before any data was
    // copied.
    config::conf_copy_over = false;
    // Cancel can arrive in two ways: by calling job.Cancel() from outside, or from the control
    // during a step, which then returns false. The second round can use the same files because the
    // first leaves dst/big as "old".
    for (bool byControl : {false, true}) {
        Targets targets(u"\\src\\", {u"big"});
        OperationContext_c context(control, OP_COPY);
        CopyJob job(context, targets.Set(), u"\\dst", false);
        job.Prepare();
        // Steps until some bytes of the file are done. At 30 MiB the file is large enough for the
        // job still to be in kCopyingData, which the next line asserts.
        while (job.Step() && job.Snapshot().fileDone == 0) {}
        ASSERT_EQ(job.State(), CopyJob::kCopyingData);
        if (byControl) {
            control.cancelNow = true;
            EXPECT_FALSE(job.Step());
            control.cancelNow = false;
        } else {
            job.Cancel();
        }
        EXPECT_TRUE(job.Ended());
        EXPECT_EQ(device.ReadHostFile("dst/big"), "old");
        EXPECT_TRUE(TemporariesIn(Tree("dst")).empty());
    }
}

// A new file is seen under its name only once it is whole: written without
// a name, or under a temporary where the volume holds no unnamed files.
// Cancel in the middle leaves nothing at all.
TEST_F(CopyJobTest, ANewFileAppearsWholeOrNotAtAll) {
    const std::string data(30 << 20, 'b');
    device.WriteHostFile("src/big", data);
    for (const bool unnamedRefused : {false, true}) {
        SCOPED_TRACE(unnamedRefused);
        // The destination starts empty in each outer round; the cancelled job comes first and must
        // leave nothing, so the full copy after it starts from an empty folder too.
        RemoveHostTree(device.HostPath("dst"));
        device.MakeHostDir("dst");
        for (const bool cancel : {true, false}) {
            // The second create of the job is its destination's.
            if (unnamedRefused) platform::InjectFault("CreateFileW", 2, ERROR_NOT_SUPPORTED);
            Targets targets(u"\\src\\", {u"big"});
            OperationContext_c context(control, OP_COPY);
            CopyJob job(context, targets.Set(), u"\\dst", false);
            job.Prepare();
            while (job.Step() && job.Snapshot().fileDone == 0) {}
            ASSERT_EQ(job.State(), CopyJob::kCopyingData);
            const HostTree during = Tree("dst");
            EXPECT_FALSE(during.count("big"));
            // Without a fault the data has no name at all, so the folder shows neither big nor a
            // temporary. When the unnamed create is refused, exactly one temporary stands in for
            // it.
            EXPECT_EQ(TemporariesIn(during).size(), unnamedRefused ? 1u : 0u);
            if (cancel) {
                job.Cancel();
                EXPECT_TRUE(Tree("dst").empty());
                continue;
            }
            while (job.Step()) {}
            EXPECT_EQ(device.ReadHostFile("dst/big"), data);
            EXPECT_EQ(Tree("dst").size(), 1u);
        }
    }
    // The refused create is handled inside the job by falling back to a temporary, without asking
    // anything.
    EXPECT_TRUE(control.shown.empty());
}

// Names the device takes for one (they differ only in letter case) never
// replace each other silently: what this job wrote itself is asked about
// even where existing files are replaced without a question.
TEST_F(CopyJobTest, NamesDifferingOnlyInCaseNeverReplaceEachOther) {
    config::conf_copy_over = false;
    config::conf_move_over = false;
    struct Case {
        const char* label;
        std::vector<std::u16string> names;
        std::u16string from, destination;
        bool move;
        // Empty when the copies lie directly on the card, which also matters for the cleanup at
        // the end of the loop.
        const char* copies;  // host folder below the card holding the copies
    } cases[] = {
        {"a folder copied", {u"C"}, u"\\src\\", u"\\Card", false, "C"},
        {"a folder moved", {u"C"}, u"\\src\\", u"\\Card", true, "C"},
        {"a folder's contents moved to a new name", {u"C"}, u"\\src\\", u"\\Card\\New", true, "New"},
        {"two files moved", {u"Readme.txt", u"README.txt"}, u"\\src\\C\\", u"\\Card", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The host keeps these as two files, while the device takes the two names for one. Writing
        // the second copy therefore meets the first.
        device.WriteHostFile("src/C/Readme.txt", "first");
        device.WriteHostFile("src/C/README.txt", "second");
        control.shown.clear();
        control.answers = {kAnswerSkip};
        Copy(c.names, c.destination, c.move, c.from);
        ASSERT_EQ(control.shown.size(), 1u);
        // The code is not the one for a file that was there before the job, although the message
        // shown is worded as for an existing destination.
        EXPECT_EQ(control.shown[0].code, ERR_DESTINATION_WRITTEN);
        EXPECT_EQ(control.shown[0].message, u"Destination already exists");
        // One copy on the card, whole; with a move, the other source stays.
        const HostTree card = SnapshotHostTree(device.CardDir() + "/" + c.copies);
        ASSERT_EQ(card.size(), 1u);
        const std::string copied = card.begin()->second;
        // Which of the two is copied first depends on the order in which the folder is listed, so
        // either may be on the card; what counts is that it is one of them unmixed, and that after
        // a move the other is the one left in src/C.
        EXPECT_TRUE(copied == "f:first" || copied == "f:second") << copied;
        const HostTree left = Tree("src/C");
        if (c.move) {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_NE(left.begin()->second, copied);
        } else {
            EXPECT_EQ(left.size(), 2u);
        }
        // With an empty copies the path would be the card's own folder, so the file is named
        // instead. The copy may have either spelling, hence the unlink for the other one.
        RemoveHostTree(device.CardDir() + "/" + (c.copies[0] ? c.copies : "Readme.txt"));
        unlink((device.CardDir() + "/README.txt").c_str());
        RemoveHostTree(device.HostPath("src/C"));
    }
}

// "Overwrite all" given to a file that was on the card before answers the
// files that were there, never a file the move itself has just put there.
TEST_F(CopyJobTest, OverwriteAllNeverReplacesWhatTheJobWrote) {
    config::conf_move_over = true;
    device.WriteHostFile("src/C/old.txt", "new");
    device.WriteHostFile("src/C/Readme.txt", "first");
    device.WriteHostFile("src/C/README.txt", "second");
    // Written straight into the card's host folder. The stream is a temporary object, so the file
    // is flushed and closed before the job starts.
    std::ofstream(device.CardDir() + "/old.txt") << "old";
    // Overwrite all answers the question about old.txt. If it also covered README.txt, one
    // question would be shown and the copy of Readme.txt would be lost; instead a second question
    // comes and takes the Skip.
    control.answers = {kAnswerOverwriteAll, kAnswerSkip};
    Copy({u"old.txt", u"Readme.txt", u"README.txt"}, u"\\Card", true, u"\\src\\C\\");
    ASSERT_EQ(control.shown.size(), 2u);
    EXPECT_EQ(control.shown[0].code, ERR_DESTINATION_EXISTS);
    EXPECT_EQ(control.shown[1].code, ERR_DESTINATION_WRITTEN);
    const HostTree card = SnapshotHostTree(device.CardDir());
    EXPECT_EQ(card.at("old.txt"), "f:new");
    EXPECT_EQ(card.at("Readme.txt"), "f:first");
    EXPECT_EQ(Tree("src/C"), (HostTree{{"README.txt", "f:second"}}));
}

// Another program changes the source while its data is copied: no copy
// of a mixture or a prefix takes the destination's name, and a move never
// deletes a source that is not the file it copied. Retry copies the new
// version whole.
TEST_F(CopyJobTest, ASourceChangedDuringItsCopyIsNeverMixedNorDeleted) {
    // Three times the job's data step, so that bytes are still to be copied when the first
    // progress shows and the change falls in the middle.
    const size_t size = size_t{3} * CopyJob::kKernelStep;
    const std::string oldData(size, 'o'), newData(size, 'n');
    struct Case {
        const char* label;
        std::function<void(const std::string&)> change;  // given the source's host path
        bool move;
        int answer;
    } cases[] = {
        {"rewritten in place, copied",
         [&](const std::string& path) {
             // Opened without O_TRUNC, so it stays the same file with the same length; neither the
             // size nor the name gives the change away.
             const int fd = open(path.c_str(), O_WRONLY);
             ASSERT_EQ(pwrite(fd, newData.data(), size, 0), static_cast<ssize_t>(size));
             close(fd);
         },
         false, kAnswerSkip},
        {"rewritten in place, moved",
         [&](const std::string& path) {
             const int fd = open(path.c_str(), O_WRONLY);
             // One byte at offset size - 1 differs and the length is unchanged. A move that missed
             // this would delete the only file holding the new byte.
             ASSERT_EQ(pwrite(fd, newData.data(), 1, size - 1), 1);  // the last byte only
             close(fd);
         },
         true, kAnswerSkip},
        {"truncated, copied", [&](const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 1000), 0); }, false,
         kAnswerSkip},
        {"saved over by a rename, copied",
         [&](const std::string& path) {
             // A rename puts another file under the name, while a handle already open still reads
             // the old one. The data copied would be consistent, but it is no longer what the name
             // stands for, and a move would delete the new file.
             device.WriteHostFile("src/new.tmp", newData);
             ASSERT_EQ(rename(device.HostPath("src/new.tmp").c_str(), path.c_str()), 0);
         },
         false, kAnswerSkip},
        {"saved over by a rename, moved",
         [&](const std::string& path) {
             device.WriteHostFile("src/new.tmp", newData);
             ASSERT_EQ(rename(device.HostPath("src/new.tmp").c_str(), path.c_str()), 0);
         },
         true, kAnswerSkip},
        {"saved over by a rename, moved, Retry",
         [&](const std::string& path) {
             device.WriteHostFile("src/new.tmp", newData);
             ASSERT_EQ(rename(device.HostPath("src/new.tmp").c_str(), path.c_str()), 0);
         },
         true, kAnswerRetry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        device.WriteHostFile("src/big", oldData);
        const std::string sourcePath = device.HostPath("src/big");
        Targets targets(u"\\src\\", {u"big"});
        OperationContext_c context(control, c.move ? OP_MOVE : OP_COPY);
        CopyJob job(context, targets.Set(), u"\\Card", c.move);
        job.Prepare();
        while (job.Step() && job.Snapshot().fileDone == 0) {}
        ASSERT_LT(job.Snapshot().fileDone, size);
        c.change(sourcePath);
        // Read after the change, so it is what the source must still hold later and what a retried
        // copy must match.
        const std::string now = device.ReadHostFile("src/big");
        control.shown.clear();
        control.answers = {c.answer};
        while (job.Step()) {}
        ASSERT_EQ(control.shown.size(), 1u);
        EXPECT_EQ(control.shown[0].code, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_TRUE(TemporariesIn(SnapshotHostTree(device.CardDir())).empty());
        const bool copied = c.answer == kAnswerRetry;
        EXPECT_EQ(SnapshotHostTree(device.CardDir()).count("big"), copied ? 1u : 0u);
        if (copied) {
            std::ifstream in(device.CardDir() + "/big", std::ios::binary);
            // The strings are compared inside EXPECT_TRUE so that a mismatch does not print their
            // whole contents, as EXPECT_EQ would.
            EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == now) << "the new version whole";
        }
        // The source stays, as changed, unless its new version was moved whole.
        EXPECT_EQ(device.HostExists("src/big"), !(c.move && copied));
        if (device.HostExists("src/big")) {
            EXPECT_TRUE(device.ReadHostFile("src/big") == now);
        }
        unlink(sourcePath.c_str());
        unlink((device.CardDir() + "/big").c_str());
    }
}

// The temporary's hidden name must not cost the copy its own attributes.
TEST_F(CopyJobTest, CopiesKeepTheirAttributes) {
    const DWORD cases[] = {
        FILE_ATTRIBUTE_HIDDEN,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE,
        FILE_ATTRIBUTE_SYSTEM,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE,
        FILE_ATTRIBUTE_ARCHIVE,
    };
    // Moves go to the card and copies to dst, so the attributes are checked on both kinds of
    // destination.
    for (const bool move : {false, true}) {
        for (const DWORD attributes : cases) {
            // A moved read-only source is asked about before it is deleted.
            if (move && (attributes & FILE_ATTRIBUTE_READONLY)) continue;
            SCOPED_TRACE(testing::Message() << "attributes " << attributes << (move ? " moved" : " copied"));
            device.WriteHostFile("src/f", "data");
            ASSERT_TRUE(SetFileAttributesW(u"\\src\\f", attributes));
            Copy({u"f"}, move ? u"\\Card" : u"\\dst", move);
            const std::u16string copy = move ? u"\\Card\\f" : u"\\dst\\f";
            // A new file is archive, as every file written is.
            EXPECT_EQ(GetFileAttributesW(copy.c_str()), attributes | FILE_ATTRIBUTE_ARCHIVE);
            EXPECT_EQ(device.HostExists("src/f"), !move);
            // DeleteFileW refuses a read-only file, so the attributes are cleared first. After a
            // move src\f is already gone and the last two calls fail; their results are not looked
            // at.
            SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(copy.c_str());
            SetFileAttributesW(u"\\src\\f", FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(u"\\src\\f");
        }
    }
}

TEST_F(CopyJobTest, LinksCopyAsLinksSpecialFilesAreAskedAbout) {
    ASSERT_EQ(symlink("s", device.HostPath("src/A/to-s").c_str()), 0);
    // This link points to its own folder, so a walk that followed it would descend without end.
    ASSERT_EQ(symlink(".", device.HostPath("src/A/self").c_str()), 0);
    // Opening a pipe to read would normally wait for a writer. The job has to recognise it as a
    // special file and ask, and the Skip lets the rest of A be copied.
    ASSERT_EQ(mkfifo(device.HostPath("src/A/fifo").c_str(), 0644), 0);
    control.answers = {kAnswerSkip};
    Copy({u"A"}, u"\\dst");
    ASSERT_EQ(control.shown.size(), 1u);
    EXPECT_EQ(control.shown[0].code, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(control.shown[0].kind, QUESTION_SKIP);
    HostTree expected = Tree("src/A");
    expected.erase("fifo");
    EXPECT_EQ(Tree("dst/A"), expected);
    // The link text is carried over as it was written, so the copied link leads to the new folder
    // and not back to the source.
    EXPECT_EQ(Tree("dst/A")["self"], "l:.");
}

TEST_F(CopyJobTest, NothingIsWrittenThroughALinkAtTheDestination) {
    device.WriteHostFile("elsewhere/x", "keep");
    ASSERT_EQ(symlink("../elsewhere", device.HostPath("dst/A").c_str()), 0);
    ASSERT_EQ(symlink("../elsewhere/x", device.HostPath("dst/z").c_str()), 0);
    config::conf_copy_over = false;
    // One answer is enough because the two links are treated differently: where a folder has to
    // go, the link raises a question, while a link in a file's place is replaced like an existing
    // file, here without confirmation.
    control.answers = {kAnswerSkip};
    Copy({u"A", u"z"}, u"\\dst");
    ASSERT_EQ(control.shown.size(), 1u);  // the folder A: a link is there
    EXPECT_EQ(control.shown[0].code, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(device.ReadHostFile("elsewhere/x"), "keep");
    EXPECT_EQ(Tree("dst")["z"], "f:z");  // the link z was replaced, not written through
}

TEST_F(CopyJobTest, NamesOfEveryKindDeepTreesAndLeftoverTemporaries) {
    // 255 bytes is the longest name common Linux file systems accept, so a temporary named by
    // adding something to the file's own name would not fit.
    const std::string longName(255, 'n');
    device.WriteHostFile("src/N/" + longName, "long");
    // These bytes are not valid UTF-8, and the next name contains characters Windows reserves,
    // including the backslash that separates folders in device paths. Both have to reach the copy
    // unchanged.
    device.WriteHostFile("src/N/bad\xff\xfe", "bytes");
    device.WriteHostFile("src/N/a:b*c?d\"e<f>g|h\\i", "reserved");
    std::string deep = "src/N";
    for (int i = 0; i < 100; ++i) deep += "/d";
    device.WriteHostFile(deep + "/leaf", "leaf");
    device.WriteHostFile("dst/N/.karvo~0123abcd.tmp", "left by a killed run");
    device.WriteHostFile("dst/N/.karvo~keep", "not ours");
    Copy({u"N"}, u"\\dst");
    EXPECT_TRUE(control.shown.empty());
    HostTree copy = Tree("dst/N");
    // erase returns 1, so the file that does not fit the temporaries' naming is still there. The
    // comparison after it then shows that the leftover .karvo~0123abcd.tmp was removed, as it
    // would otherwise be an extra entry.
    EXPECT_EQ(copy.erase(".karvo~keep"), 1u);
    EXPECT_EQ(copy, Tree("src/N"));
}

TEST_F(CopyJobTest, NotEnoughRoomIsSaidBeforeTheFirstByte) {
    // A sparse file larger than the volume's free space.
    const int fd = open(device.HostPath("src/huge").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // The file is 4 TiB long but takes up almost no room, since nothing is written into it.
    ASSERT_EQ(ftruncate(fd, off_t{1} << 42), 0);
    close(fd);
    struct Case {
        // Skip has to be given twice and Skip all once. z is copied in both of these rows, so the
        // second Skip does not leave it out.
        std::deque<int> answers;
        size_t questions;
    } cases[] = {{{kAnswerCancel}, 1}, {{kAnswerSkip, kAnswerSkip}, 2}, {{kAnswerSkipAll}, 1}};
    for (const auto& c : cases) {
        control.shown.clear();
        control.answers = c.answers;
        Copy({u"huge", u"z"}, u"\\dst");
        ASSERT_EQ(control.shown.size(), c.questions);
        for (const auto& q : control.shown) EXPECT_EQ(q.code, ERR_NO_SPACE);
        EXPECT_FALSE(device.HostExists("dst/huge"));
        // Skip goes on with the files that fit.
        EXPECT_EQ(device.HostExists("dst/z"), c.answers.front() != kAnswerCancel);
        EXPECT_TRUE(TemporariesIn(Tree("dst")).empty());
        unlink(device.HostPath("dst/z").c_str());
    }
}

TEST_F(CopyJobTest, ACardIsFlushedBeforeTheJobEnds) {
    Targets targets(u"\\src\\", {u"z"});
    OperationContext_c context(control, OP_COPY);
    CopyJob job(context, targets.Set(), u"\\Card", false);
    job.Prepare();
    bool flushingShown = false;
    // The flush is a step of its own that can be seen from outside: while Flushing() is true the
    // status names it, and once the job has ended the status is empty again.
    while (job.Step())
        if (job.Flushing()) flushingShown = job.Snapshot().status == u"Writing to the card...";
    EXPECT_TRUE(flushingShown);
    EXPECT_TRUE(job.Snapshot().status.empty());
    EXPECT_EQ(SnapshotHostTree(device.CardDir()), (HostTree{{"z", "f:z"}}));
}

// A destination on a card that is out (a recent destination, say) is the
// path-not-found question: nothing is made in the root under its name.
TEST_F(CopyJobTest, ADestinationOnACardThatIsOutIsPathNotFound) {
    ASSERT_TRUE(platform::RemoveCard(u"Card"));
    for (const auto& [names, destination] : {std::pair{std::vector<std::u16string>{u"z"}, u"\\Card"},
                                             std::pair{std::vector<std::u16string>{u"A"}, u"\\Card"},
                                             std::pair{std::vector<std::u16string>{u"A", u"z"}, u"\\Card"},
                                             std::pair{std::vector<std::u16string>{u"z"}, u"\\Card\\Photos"}}) {
        control.shown.clear();
        // Stands in for a queue of answers, because the number of questions differs between the
        // rows; the test fixes just the first one's code.
        control.fallback = kAnswerSkip;
        // Every row is a move, so a destination wrongly taken as reachable would cost the sources,
        // which are checked at the end of the loop.
        Copy(names, destination, true);
        ASSERT_FALSE(control.shown.empty());
        EXPECT_EQ(control.shown[0].code, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
        EXPECT_FALSE(device.HostExists("Card"));
        EXPECT_TRUE(TemporariesIn(SnapshotHostTree(device.Root())).empty());
        EXPECT_TRUE(device.HostExists("src/z"));
        EXPECT_TRUE(device.HostExists("src/A/x"));
    }
    control.fallback = kAnswerCancel;
}

// The destination card goes during a move: one question, then the job
// stops; every source whose copy is not on the card stays, and nothing is
// written to the root under the card's name.
TEST_F(CopyJobTest, AMoveWhoseCardGoesStopsAndKeepsTheSources) {
    device.WriteHostFile("mv/a", "a");
    device.WriteHostFile("mv/b", "b");
    device.WriteHostFile("mv/D/c", "c");
    // The entry that first meets the missing card is a file in one round and a folder in the
    // other, since a folder has to be created and a file written.
    for (const bool folderFirst : {false, true}) {
        SCOPED_TRACE(folderFirst ? "a folder next" : "a file next");
        if (folderFirst) {
            ASSERT_TRUE(platform::InsertCard(u"Card", device.CardDir()));  // back from the last run
        }
        Targets targets(u"\\mv\\", folderFirst ? std::vector<std::u16string>{u"a", u"D", u"b"}
                                               : std::vector<std::u16string>{u"a", u"b", u"D"});
        OperationContext_c context(control, OP_MOVE);
        CopyJob job(context, targets.Set(), u"\\Card", true);
        // Taking the card out in this callback puts the loss exactly between two entries: the copy
        // of a is complete, but not yet flushed.
        job.finishedEntry = [](std::u16string_view name) {
            if (name == u"a") platform::RemoveCard(u"Card");
        };
        control.shown.clear();
        control.fallback = kAnswerSkip;
        Run(job);
        // The fallback would skip every entry in turn, so a single question shows that the job
        // stops by itself once the card is gone.
        ASSERT_EQ(control.shown.size(), 1u);
        EXPECT_EQ(control.shown[0].code, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
        EXPECT_EQ(SnapshotHostTree(device.CardDir()), (HostTree{{"a", "f:a"}}));
        // The card went before its copies were flushed: every source stays,
        // also that of a file whose copy the card may not have kept.
        EXPECT_EQ(Tree("mv"), (HostTree{{"a", "f:a"}, {"b", "f:b"}, {"D", "d"}, {"D/c", "f:c"}}));
        EXPECT_FALSE(device.HostExists("Card"));
        // Puts the starting state back for the second round: a in the source folder, and no copy
        // on the card that would raise a question about an existing file.
        device.WriteHostFile("mv/a", "a");
        unlink((device.CardDir() + "/a").c_str());
    }
    control.fallback = kAnswerCancel;
}

TEST_F(CopyJobTest, ARemovedCardLeavesNoPartialFile) {
    device.WriteHostFile("src/big", std::string(30 << 20, 'b'));
    Targets targets(u"\\src\\", {u"big", u"z"});
    OperationContext_c context(control, OP_COPY);
    CopyJob job(context, targets.Set(), u"\\Card", false);
    job.Prepare();
    while (job.Step() && job.Snapshot().fileDone == 0) {}
    // Unlike in the test before, the card goes while a file's data is being written, so there is a
    // partial copy to get rid of.
    ASSERT_TRUE(platform::RemoveCard(u"Card"));
    control.fallback = kAnswerSkip;
    int steps = 0;
    // The bound keeps a job that goes on asking about the missing card from hanging the test; the
    // Ended() check then fails instead.
    while (job.Step() && ++steps < 1000) {}
    EXPECT_TRUE(job.Ended());
    EXPECT_FALSE(control.shown.empty());
    const HostTree card = SnapshotHostTree(device.CardDir());
    EXPECT_EQ(card.count("big"), 0u);
    EXPECT_EQ(Tree("src/big"), (HostTree{}));  // a file: no tree below it
    // The source must still have its full 30 MiB after the failed copy.
    EXPECT_EQ(device.ReadHostFile("src/big").size(), size_t{30} << 20);
}

}  // namespace
}  // namespace karvo_test
