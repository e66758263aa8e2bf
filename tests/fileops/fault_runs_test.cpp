// Every platform call of the copy engine fails once in turn, answered in
// every way: the source stays whole (copy) or every entry is in exactly
// one place (move), and no destination name ever holds a partial file.
#include "fileops/copy_job.h"
#include "scripted_control.h"
#include "settings/settings_vars.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>

#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace karvo_test {
namespace {

constexpr const char* kFunctions[] = {
    "GetFileAttributesW", "CreateFileW",       "GetFileSize",    "GetDiskFreeSpaceExW", "GetFileTime",
    "CopyFileRange",      "ReadFile",          "WriteFile",      "SetFileTime",         "SetFileAttributesW",
    "MoveFileExW",        "CreateDirectoryW",  "FindFirstFileW", "FindNextFileW",       "CopyLinkW",
    "DeleteFileW",        "RemoveDirectoryW",  "SetFilePointer", "FlushVolumeW",        "short write",
    "GetFileIdentity",    "DeleteFileIfSameW",
};
constexpr int kAnswers[] = {kAnswerRetry, kAnswerSkip, kAnswerSkipAll, kAnswerCancel};
constexpr int kExistsAnswers[] = {kAnswerOverwrite, kAnswerOverwriteAll, kAnswerSkip};

struct FaultRun {
    const char* function;
    int nth;
    int answer;
    bool kernelSteps;
    bool move;
};

std::string Label(const FaultRun& r) {
    return std::string(r.move ? "move " : "copy ") + r.function + " #" + std::to_string(r.nth) + " answer " +
           std::to_string(r.answer) + (r.kernelSteps ? "" : " without kernel steps");
}

class FaultRunsTest : public ::testing::Test {
protected:
    void SetUp() override { config::conf_copy_over = config::conf_move_over = true; }

    // Builds the sources afresh, runs the job with the fault and checks
    // what is left.
    void Check(const FaultRun& r) {
        TempDevice device(u"Card");
        device.WriteHostFile("src/A/x", std::string(300000, 'x'));
        device.WriteHostFile("src/A/s/y", "");
        device.WriteHostFile("src/z", "z");
        ASSERT_EQ(symlink("A", device.HostPath("src/L").c_str()), 0);
        device.MakeHostDir("dst");
        if (!r.move) device.WriteHostFile("dst/z", "old");
        const HostTree original = SnapshotHostTree(device.HostPath("src"));
        const std::string destinationDir = r.move ? device.CardDir() : device.HostPath("dst");

        ScriptedControl control;
        control.fallback = r.answer;
        Targets targets(u"\\src\\", {u"A", u"z", u"L"});
        OperationContext_c context(control, r.move ? OP_MOVE : OP_COPY);
        CopyJob job(context, targets.Set(), r.move ? u"\\Card" : u"\\dst", r.move);
        job.Prepare();
        if (!r.kernelSteps)
            for (int i = 1; i <= 64; ++i) platform::InjectFault("CopyFileRange", i, ERROR_NOT_SUPPORTED);
        if (std::string_view(r.function) == "short write") platform::InjectShortWrite(r.nth, 1000);
        else platform::InjectFault(r.function, r.nth, ERROR_WRITE_FAULT);
        // Existence questions get an overwrite answer of their own.
        SetQuestionWindow([&](const QuestionRequest& q) {
            control.shown.push_back({0, false, q.kind, std::u16string(q.message), {}, {}});
            if (q.kind == QUESTION_OVERWRITE) return kExistsAnswers[r.nth % 3];
            return r.answer;
        });
        int steps = 0;
        while (job.Step() && ++steps < 10000) {}
        platform::ClearFaults();
        ASSERT_TRUE(job.Ended()) << Label(r);
        for (const auto& q : control.shown)
            if (q.kind != QUESTION_OVERWRITE && r.nth == 1) asked_.insert(Label(r));

        const HostTree source = SnapshotHostTree(device.HostPath("src"));
        const HostTree copy = SnapshotHostTree(destinationDir);
        EXPECT_TRUE(TemporariesIn(copy).empty()) << Label(r) << ": " << ::testing::PrintToString(TemporariesIn(copy));
        for (const auto& [path, what] : copy) {
            if (what == "d") continue;
            const auto it = original.find(path);
            const bool same = it != original.end() && it->second == what;
            EXPECT_TRUE(same || (path == "z" && what == "f:old")) << Label(r) << ": " << path << " is partial";
        }
        if (!r.move) {
            EXPECT_EQ(source, original) << Label(r);
            // Retry gets past the one failure: everything arrives.
            if (r.answer == kAnswerRetry && !Search(r)) {
                for (const auto& [path, what] : original) EXPECT_EQ(copy.count(path), 1u) << Label(r) << ": " << path;
            }
            return;
        }
        for (const auto& [path, what] : original) {
            if (what == "d") continue;
            if (r.answer == kAnswerRetry && !Search(r)) {
                EXPECT_EQ(source.count(path), 0u) << Label(r) << ": " << path << " not moved";
            }
            EXPECT_NE(source.count(path), copy.count(path)) << Label(r) << ": " << path << " in both or neither";
        }
    }

    // A folder that cannot be listed walks as an empty one, without a
    // question: its entries stay where they are.
    static bool Search(const FaultRun& r) {
        return std::string_view(r.function) == "FindFirstFileW" || std::string_view(r.function) == "FindNextFileW";
    }

    std::set<std::string> asked_;  // runs whose first call's failure was asked about
};

TEST_F(FaultRunsTest, EveryCallFailsOnceInTurn) {
    for (bool move : {false, true}) {
        for (bool kernelSteps : {true, false}) {
            for (const char* function : kFunctions) {
                const std::string_view f = function;
                if (kernelSteps && (f == "ReadFile" || f == "WriteFile" || f == "short write")) continue;
                if (!kernelSteps && f != "ReadFile" && f != "WriteFile" && f != "short write" && f != "SetFilePointer")
                    continue;
                if (!move &&
                    (f == "DeleteFileW" || f == "DeleteFileIfSameW" || f == "RemoveDirectoryW" || f == "FlushVolumeW"))
                    continue;
                for (int nth = 1; nth <= 8; ++nth)
                    for (int answer : kAnswers) Check({function, nth, answer, kernelSteps, move});
            }
        }
    }
    // The calls whose failure the user decides on are asked about.
    // (The volume's free space is asked once before the first byte, and its
    // failure lets each file's own check decide; with room to spare the
    // files need not ask again.)
    for (const char* f :
         {"CreateFileW", "GetFileSize", "GetFileTime", "SetFileTime", "MoveFileExW", "CreateDirectoryW", "CopyLinkW"}) {
        for (bool move : {false, true})
            EXPECT_EQ(asked_.count(Label({f, 1, kAnswerSkip, true, move})), 1u) << f << (move ? " move" : " copy");
    }
    // The attributes of the existing destination z.
    EXPECT_EQ(asked_.count(Label({"GetFileAttributesW", 1, kAnswerSkip, true, false})), 1u);
    EXPECT_EQ(asked_.count(Label({"ReadFile", 1, kAnswerSkip, false, false})), 1u);
    EXPECT_EQ(asked_.count(Label({"WriteFile", 1, kAnswerSkip, false, false})), 1u);
    EXPECT_EQ(asked_.count(Label({"short write", 1, kAnswerSkip, false, false})), 1u);
    EXPECT_EQ(asked_.count(Label({"DeleteFileW", 1, kAnswerSkip, true, true})), 1u);
    EXPECT_EQ(asked_.count(Label({"FlushVolumeW", 1, kAnswerSkip, true, true})), 1u);
}

}  // namespace
}  // namespace karvo_test
