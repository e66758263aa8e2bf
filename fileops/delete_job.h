// The delete engine: removes a target set, folders with all their contents,
// one entry per step. Files go when the walk reaches them and each folder
// right after its contents, so a folder is empty when its removal is
// tried. Links are removed themselves, never what they point to.
#pragma once

#include "fileops/file_iterator_panel.h"
#include "fileops/operation_context.h"
#include "fileops/operation_errors.h"
#include "fileops/operation_job.h"
#include "fileops/operation_targets.h"

#include <set>
#include <string>

class DeleteJob : public OperationJob_c {
public:
    // The targets are copied: the job never looks at the pane's list again.
    DeleteJob(OperationContext_c& context, const TargetSet& targets);
    ~DeleteJob() override;
    DeleteJob(const DeleteJob&) = delete;
    DeleteJob& operator=(const DeleteJob&) = delete;

    // Begins the walk (the first Step does it too).
    void Start();
    // Handles one entry (deleted or passed over); false once nothing is left
    // or the job was cancelled.
    bool Step() override;
    // Stops the walk; what is deleted stays deleted.
    void Cancel() override;
    bool Ended() const override { return ended_; }
    bool Cancelled() const { return cancelled_; }
    // Entries handled so far, deleted or passed over.
    int Count() const { return count; }
    const ProgressSnapshot& Snapshot() const { return snapshot_; }

private:
    StepResult DeleteFile(const WIN32_FIND_DATAW& data);
    StepResult RemoveFolder(const std::u16string& relative);
    StepResult CheckListed(const std::u16string& name, WIN32_FIND_DATAW& data);
    StepResult AskFailure(bool& retry);
    StepResult AskCode(DWORD code, bool system, bool& retry);
    void End();

    int count = 0;
    // The full path of the entry handled last.
    std::u16string currentPath;
    ProgressSnapshot snapshot_;

    OperationContext_c& context_;
    const OperationTargets_c owned_;
    const TargetSet& targets_;
    FileIteratorPanel_c iterator_;
    bool started_ = false;
    bool ended_ = false;
    bool cancelled_ = false;
    // A listed folder passed over whole: its walk is passed over too.
    std::u16string passedOver_;
    // Folders (relative paths) that hold a folder kept after its question:
    // they cannot be removed either, and are kept without asking again.
    std::set<std::u16string> holdingKept_;
};
