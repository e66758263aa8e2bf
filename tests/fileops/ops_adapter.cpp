/*
 * Builds one engine of the file operations per call, on a context made from the caller's control
 * and the kind of operation, and steps it in Drive until it ends, is cancelled or reaches the step
 * limit. Job and context are locals of the call, so the control alone outlives a run. The OpRun
 * handed back tells how the run stopped, not what it did to the files.
 */
#include "ops_adapter.h"

#include "base/path_helpers.h"
#include "fileops/copy_job.h"
#include "fileops/create_folder.h"
#include "fileops/delete_job.h"
#include "fileops/move_job.h"
#include "fileops/operation_context.h"

namespace karvo_test {
namespace {

// More steps than any run of the test needs: a job still going after them
// does not end.
constexpr int kStepLimit = 200000;

// Steps `job` until it ends, as the operation windows do; `between` may
// cancel it before any step.
OpRun Drive(OperationJob_c& job, const StepHook& between) {
    OpRun run;
    for (int step = 0;; ++step) {
        // The limit is tested first, then the hook, then the job steps: the hook sees 0 before any
        // step is taken and 199999 at the last.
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
    OperationContext_c context(control, move ? OP_MOVE : OP_COPY);
    CopyJob job(context, targets, std::move(destination), move);
    // Prepare has to come before Drive takes the first step; the other jobs here are stepped as
    // soon as they are built.
    job.Prepare();
    return Drive(job, between);
}

}  // namespace

OpRun RunCopy(OperationControl_c& control, const TargetSet& targets, std::u16string destination,
              const StepHook& between) {
    return RunCopyJob(control, targets, std::move(destination), false, between);
}

OpRun RunMove(OperationControl_c& control, const TargetSet& targets, std::u16string destination,
              const StepHook& between) {
    if (OnDifferentStorageCards(destination, targets.path))
        return RunCopyJob(control, targets, std::move(destination), true, between);
    OperationContext_c context(control, OP_MOVE);
    MoveJob job(context, targets, std::move(destination));
    return Drive(job, between);
}

OpRun RunRename(OperationControl_c& control, const TargetSet& targets, std::u16string_view name,
                const StepHook& between) {
    // The name is appended without a separator, so targets.path must already end in one.
    return RunMove(control, targets, targets.path + std::u16string(name), between);
}

OpRun RunDelete(OperationControl_c& control, const TargetSet& targets, const StepHook& between) {
    OperationContext_c context(control, OP_DELETE);
    DeleteJob job(context, targets);
    return Drive(job, between);
}

OpRun RunCreateFolder(OperationControl_c& control, std::u16string_view path) {
    OperationContext_c context(control, OP_CREATE_FOLDER);
    CreateFolderJob job(context, path);
    // The empty hook tests false in Drive, which leaves the step limit as the one thing that
    // cancels this run.
    return Drive(job, {});
}

OpRun RunProperties(OperationControl_c& control, const TargetSet& targets, const PropertyChange& change,
                    const StepHook& between) {
    OperationContext_c context(control, OP_CHANGE_PROPERTIES);
    ChangePropertiesJob job(context, targets, change);
    return Drive(job, between);
}

}  // namespace karvo_test
