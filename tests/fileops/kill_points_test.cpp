// Kills at every kernel call of a job, in a child process: whatever the
// moment, an entry the job did not delete or replace keeps its contents and
// every one of its attributes.
#include "fileops/copy_job.h"
#include "fileops/delete_job.h"
#include "fileops/move_job.h"
#include "fileops/operation_context.h"
#include "scripted_control.h"
#include "settings/settings_vars.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace karvo_test {
namespace {

constexpr DWORD kGuarded =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// Runs `job` in a child that is killed at the `nth` call of `function`;
// true when the kill struck before the job ended.
bool KilledAt(const char* function, int nth, const std::function<void()>& job) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        platform::InjectKill(function, nth);
        job();
        _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class KillPointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        config::conf_copy_over = true;
        config::conf_move_over = true;
    }
    // The protected file "\t\f" ("old") and the file that may replace it.
    void Prepare() {
        RemoveHostTree(device.HostPath("t"));
        RemoveHostTree(device.HostPath("src"));
        device.WriteHostFile("t/f", "old");
        device.WriteHostFile("src/f", "new");
        ASSERT_TRUE(SetFileAttributesW(u"\\t\\f", kGuarded));
    }
    // Every kill point of `job`: \t\f is the old file with all its
    // attributes, or (where `replaced` is allowed) the new file, or gone
    // (where `deleted` is allowed).
    void EveryKillPoint(const std::function<void()>& job, bool replaced, bool deleted) {
        const char* functions[] = {"GetFileAttributesW", "SetFileAttributesW", "FindFirstFileW",     "CreateFileW",
                                   "CopyFileRange",      "ReadFile",           "WriteFile",          "SetFileTime",
                                   "CloseHandle",        "MoveFileExW",        "MoveFileW",          "DeleteFileW",
                                   "DeleteFileExW",      "DeleteFileIfSameW",  "GetDiskFreeSpaceExW"};
        int kills = 0;
        for (const char* function : functions) {
            for (int nth = 1; nth < 60; ++nth) {
                Prepare();
                if (!KilledAt(function, nth, job)) break;
                ++kills;
                SCOPED_TRACE(testing::Message() << "killed at " << function << " #" << nth);
                if (!device.HostExists("t/f")) {
                    EXPECT_TRUE(deleted);
                    continue;
                }
                const std::string contents = device.ReadHostFile("t/f");
                if (contents == "new" && replaced) continue;
                EXPECT_EQ(contents, "old");
                EXPECT_EQ(GetFileAttributesW(u"\\t\\f"), kGuarded);
            }
        }
        EXPECT_GE(kills, 3);  // the kills did strike
    }

    TempDevice device;
};

TEST_F(KillPointsTest, DeletingAReadOnlySystemFile) {
    EveryKillPoint(
        [] {
            ScriptedControl control;
            control.answers = {kAnswerOverwrite};
            Targets targets(u"\\t\\", {u"f"});
            OperationContext_c context(control, OP_DELETE);
            DeleteJob job(context, targets.Set());
            while (job.Step()) {}
        },
        false, true);
}

TEST_F(KillPointsTest, CopyingOverAReadOnlySystemFile) {
    EveryKillPoint(
        [] {
            ScriptedControl control;
            control.answers = {kAnswerOverwrite, kAnswerOverwrite};
            Targets targets(u"\\src\\", {u"f"});
            OperationContext_c context(control, OP_COPY);
            CopyJob job(context, targets.Set(), u"\\t", false);
            job.Prepare();
            while (job.Step()) {}
        },
        true, false);
}

TEST_F(KillPointsTest, MovingOverAReadOnlySystemFile) {
    EveryKillPoint(
        [] {
            ScriptedControl control;
            control.answers = {kAnswerOverwrite, kAnswerOverwrite};
            Targets targets(u"\\src\\", {u"f"});
            OperationContext_c context(control, OP_MOVE);
            MoveJob job(context, targets.Set(), u"\\t");
            job.Run();
        },
        true, false);
}

// A copy into free names, killed at any call: each name holds the whole new
// file or nothing, and nothing else is left in the destination.
TEST_F(KillPointsTest, CopyingToFreeNamesLeavesWholeFilesOrNothing) {
    const std::string big(3 << 20, 'g');
    int kills = 0, linkKills = 0;
    for (const char* function : {"CreateFileW", "CopyFileRange", "SetFileTime", "LinkUnnamedFileW", "CloseHandle",
                                 "CreateDirectoryW", "FindFirstFileW"}) {
        for (int nth = 1; nth < 20; ++nth) {
            RemoveHostTree(device.HostPath("src"));
            RemoveHostTree(device.HostPath("t"));
            device.WriteHostFile("src/f", "new");
            device.WriteHostFile("src/d/g", big);
            device.MakeHostDir("t");
            const bool killed = KilledAt(function, nth, [] {
                ScriptedControl control;
                Targets targets(u"\\src\\", {u"f", u"d"});
                OperationContext_c context(control, OP_COPY);
                CopyJob job(context, targets.Set(), u"\\t", false);
                job.Prepare();
                while (job.Step()) {}
            });
            if (!killed) break;
            ++kills;
            if (std::string(function) == "LinkUnnamedFileW") ++linkKills;
            SCOPED_TRACE(testing::Message() << "killed at " << function << " #" << nth);
            const HostTree left = SnapshotHostTree(device.HostPath("t"));
            for (const auto& [name, contents] : left) {
                SCOPED_TRACE(name);
                if (name == "f") {
                    EXPECT_EQ(contents, "f:new");
                } else if (name == "d/g") {
                    EXPECT_EQ(contents, "f:" + big);
                } else {
                    EXPECT_EQ(name + ":" + contents, "d:d") << "left behind";
                }
            }
        }
    }
    EXPECT_GE(linkKills, 2);  // before each of the two names
    EXPECT_GE(kills, 8);
}

}  // namespace
}  // namespace karvo_test
