// The delete engine: removes a target set, folders with all their contents,
// one entry per step. Files go when the walk reaches them and each folder
// right after its contents, so a folder is empty when its removal is
// tried. Links are removed themselves, never what they point to.
#pragma once

#include "fileops/file_iterator_panel.h"
#include "fileops/operation_control.h"
#include "fileops/operation_errors.h"

#include <set>
#include <string>

struct DeleteJob {
    DeleteJob(OperationControl_c& control, const TargetSet& targets);
    ~DeleteJob();
    DeleteJob(const DeleteJob&) = delete;
    DeleteJob& operator=(const DeleteJob&) = delete;

    // Starts the operation's questions afresh and begins the walk.
    void Start();
    // Handles one entry (deleted or passed over); false once nothing is left
    // or the job was cancelled.
    bool Step();
    // Stops the walk; what is deleted stays deleted.
    void Cancel();
    bool Ended() const { return ended_; }
    bool Cancelled() const { return cancelled_; }

    // Entries handled so far, deleted or passed over.
    int count = 0;
    // The full path of the entry handled last.
    std::u16string currentPath;

private:
    StepResult DeleteFile(const WIN32_FIND_DATAW& data);
    StepResult RemoveFolder(const std::u16string& relative);
    StepResult CheckListed(const std::u16string& name, WIN32_FIND_DATAW& data);
    StepResult AskFailure(bool& retry);
    StepResult AskCode(DWORD code, bool system, bool& retry);
    void End();

    OperationControl_c& control_;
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
