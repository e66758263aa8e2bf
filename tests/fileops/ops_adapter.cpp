#include "ops_adapter.h"

#include "base/path_helpers.h"
#include "fileops/copy_job.h"
#include "fileops/create_folder.h"
#include "fileops/delete_job.h"
#include "fileops/move_job.h"

namespace karvo_test {
namespace {

// More steps than any run of the test needs: a job still going after them
// does not end.
constexpr int kStepLimit = 200000;

// Steps `job` until it ends; `between` may cancel it before any step.
template <typename Job>
OpRun Drive(Job& job, const StepHook& between) {
    OpRun run;
    for (int step = 0;; ++step) {
        if (step == kStepLimit) {
            run.endless = true;
            job.Cancel();
            return run;
        }
        if (between && between(step)) {
            run.cancelled = true;
            job.Cancel();
            return run;
        }
        if (!job.Step()) return run;
    }
}

OpRun RunCopyJob(OperationControl_c& control, const TargetSet& targets, std::u16string destination, bool move,
                 const StepHook& between) {
    CopyJob job(control, targets, std::move(destination), move);
    job.Prepare();
    return Drive(job, between);
}

OpRun RunMoveJob(OperationControl_c& control, const TargetSet& targets, std::u16string destination,
                 const StepHook& between) {
    // The move within a volume runs in one go.
    if (between && between(0)) return {true, false};
    MoveJob job(control, targets, std::move(destination));
    job.Run();
    return {};
}

// Properties are applied one entry per step and have nothing to undo.
struct PropertiesDriver {
    ChangePropertiesJob& job;
    bool Step() { return job.Step(); }
    void Cancel() {}
};

}  // namespace

OpRun RunCopy(OperationControl_c& control, const TargetSet& targets, std::u16string destination,
              const StepHook& between) {
    return RunCopyJob(control, targets, std::move(destination), false, between);
}

OpRun RunMove(OperationControl_c& control, const TargetSet& targets, std::u16string destination,
              const StepHook& between) {
    if (OnDifferentStorageCards(destination, targets.path))
        return RunCopyJob(control, targets, std::move(destination), true, between);
    return RunMoveJob(control, targets, std::move(destination), between);
}

OpRun RunRename(OperationControl_c& control, const TargetSet& targets, std::u16string_view name,
                const StepHook& between) {
    return RunMove(control, targets, targets.path + std::u16string(name), between);
}

OpRun RunDelete(OperationControl_c& control, const TargetSet& targets, const StepHook& between) {
    DeleteJob job(control, targets);
    job.Start();
    return Drive(job, between);
}

OpRun RunCreateFolder(OperationControl_c& control, std::u16string_view path) {
    CreateFolder(control, path);
    return {};
}

OpRun RunProperties(OperationControl_c& control, const TargetSet& targets, const PropertyChange& change,
                    const StepHook& between) {
    ChangePropertiesJob job(control, targets, change);
    PropertiesDriver driver{job};
    return Drive(driver, between);
}

}  // namespace karvo_test
