// What the copy and move jobs count for the end of a job: the entries done
// and those passed over, and the entry at hand as the progress window names
// it, on real files.
#include "fileops/copy_job.h"
#include "fileops/delete_job.h"
#include "fileops/move_job.h"
#include "scripted_control.h"
#include "settings/settings_vars.h"
#include "support/temp_device.h"

#include <gtest/gtest.h>

namespace karvo_test {
namespace {

class JobCountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        config::conf_copy_over = true;
        config::conf_move_over = true;
        device.WriteHostFile("src/A/x", "x");
        device.WriteHostFile("src/A/s/y", "y");
        device.WriteHostFile("src/z", "z");
        device.WriteHostFile("dst/z", "old");  // asked about, and skipped
    }

    TempDevice device{u"Card"};
    ScriptedControl control;
};

TEST_F(JobCountsTest, ACopyCountsTheFilesDoneAndTheEntriesSkipped) {
    device.WriteHostFile("dst/A/x", "old");
    control.answers = {kAnswerSkip, kAnswerSkip};
    Targets targets(u"\\src\\", {u"A", u"z"});
    OperationContext_c context(control, OP_COPY);
    CopyJob job(context, targets.Set(), u"\\dst", false);
    job.Prepare();
    std::vector<ProgressSnapshot> seen;
    while (job.Step()) seen.push_back(job.Snapshot());
    ASSERT_EQ(control.shown.size(), 2u);
    EXPECT_EQ(job.Snapshot().done, 1) << "A\\s\\y; folders are not counted";
    EXPECT_EQ(job.Snapshot().skipped, 2);
    EXPECT_EQ(device.ReadHostFile("dst/z"), "old");
    // The entry at hand relative to the source folder, the destination
    // folder the same throughout, and the folders known as folders.
    bool sawFolder = false, sawFile = false;
    for (const ProgressSnapshot& s : seen) {
        EXPECT_EQ(s.target, u"\\dst\\") << std::string(s.entry.begin(), s.entry.end());
        if (s.entry == u"A\\s") sawFolder = s.folder;
        if (s.entry == u"A\\s\\y") sawFile = !s.folder;
    }
    EXPECT_TRUE(sawFolder);
    EXPECT_TRUE(sawFile);
}

TEST_F(JobCountsTest, ACopyThatDidAllSkipsNothing) {
    Targets targets(u"\\src\\", {u"A"});
    OperationContext_c context(control, OP_COPY);
    CopyJob job(context, targets.Set(), u"\\dst", false);
    job.Prepare();
    while (job.Step()) {}
    EXPECT_TRUE(control.shown.empty());
    EXPECT_EQ(job.Snapshot().done, 2);
    EXPECT_EQ(job.Snapshot().skipped, 0);
}

TEST_F(JobCountsTest, AMoveWithinTheDeviceCountsTheEntriesMovedAndSkipped) {
    control.answers = {kAnswerSkip};
    Targets targets(u"\\src\\", {u"A", u"z"});
    OperationContext_c context(control, OP_MOVE);
    MoveJob job(context, targets.Set(), u"\\dst");
    while (job.Step()) {}
    ASSERT_EQ(control.shown.size(), 1u);
    EXPECT_EQ(job.Snapshot().done, 1) << "the folder A in one rename";
    EXPECT_EQ(job.Snapshot().skipped, 1);
    EXPECT_EQ(device.ReadHostFile("dst/A/s/y"), "y");
    EXPECT_EQ(device.ReadHostFile("src/z"), "z");
}

// A read-only file answered Skip is one entry passed over; so is the folder
// that then cannot go, asked about once; the folders above it are not
// counted again.
TEST_F(JobCountsTest, ADeleteCountsTheFilesDeletedAndTheEntriesSkipped) {
    const struct {
        const char16_t* readOnly;
        size_t questions;
        int done, skipped;
    } cases[] = {{u"\\src\\z", 1, 2, 1},
                 {u"\\src\\A\\x", 2, 2, 2},
                 // A stays silently, as the question about s covered it.
                 {u"\\src\\A\\s\\y", 2, 2, 2}};
    for (const auto& c : cases) {
        const std::u16string_view path = c.readOnly;
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        device.WriteHostFile("src/A/x", "x");
        device.WriteHostFile("src/A/s/y", "y");
        device.WriteHostFile("src/z", "z");
        ASSERT_TRUE(SetFileAttributesW(c.readOnly, FILE_ATTRIBUTE_READONLY));
        ScriptedControl asked;
        asked.answers = {kAnswerSkip, kAnswerSkip};
        Targets targets(u"\\src\\", {u"A", u"z"});
        OperationContext_c context(asked, OP_DELETE);
        DeleteJob job(context, targets.Set());
        while (job.Step()) {}
        EXPECT_EQ(asked.shown.size(), c.questions);
        EXPECT_EQ(job.Snapshot().done, c.done);
        EXPECT_EQ(job.Snapshot().skipped, c.skipped);
        SetFileAttributesW(c.readOnly, FILE_ATTRIBUTE_NORMAL);
    }
}

}  // namespace
}  // namespace karvo_test
