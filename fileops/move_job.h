// The move engine within one volume: each listed entry is renamed into
// the destination as a whole, in one run. Rename uses the same path.
#pragma once

#include "fileops/check_destination.h"
#include "fileops/file_iterator_panel.h"
#include "fileops/operation_context.h"
#include "fileops/operation_errors.h"
#include "fileops/operation_job.h"
#include "fileops/operation_targets.h"

#include <set>
#include <string>

class MoveJob : public OperationJob_c {
public:
    // The targets are copied: the job never looks at the pane's list again.
    MoveJob(OperationContext_c& context, const TargetSet& targets, std::u16string destination);
    ~MoveJob() override;
    MoveJob(const MoveJob&) = delete;
    MoveJob& operator=(const MoveJob&) = delete;

    // Checks the destination on the first step, then moves one listed
    // entry per step; false once every entry is moved, or at Cancel or a
    // refused destination.
    bool Step() override;
    void Cancel() override;
    bool Ended() const override { return ended_; }
    // Runs the job to its end at once.
    void Run();
    const ProgressSnapshot& Snapshot() const { return snapshot_; }

    // Called with the name of each entry moved.
    std::function<void(std::u16string_view)> finishedEntry;

private:
    bool Prepare();
    bool PrepareCaseChange();
    bool RefuseDestinationInsideSource();
    StepResult MoveEntry(const std::u16string& source, const std::u16string& target);
    void End();

    OperationContext_c& context_;
    const OperationTargets_c owned_;
    const TargetSet& targets_;
    bool ended_ = false;
    ProgressSnapshot snapshot_;
    std::u16string destination_;
    DestinationKind kind_ = DEST_FOLDER;
    FileIteratorPanel_c iterator_;
    bool notPrepared_ = true;
    bool caseChange_ = false;
    // Lower-cased paths this run moved entries to: another case of one of
    // them is never replaced without a question.
    std::set<std::u16string> moved_;
};
