// The move engine within one volume: each listed entry is renamed into
// the destination as a whole, in one run. Rename uses the same path.
#pragma once

#include "fileops/check_destination.h"
#include "fileops/file_iterator_panel.h"
#include "fileops/operation_control.h"
#include "fileops/operation_errors.h"

#include <set>
#include <string>

struct MoveJob {
    MoveJob(OperationControl_c& control, const TargetSet& targets, std::u16string destination);
    MoveJob(const MoveJob&) = delete;
    MoveJob& operator=(const MoveJob&) = delete;

    // Moves every entry; stops at Cancel or a refused destination.
    void Run();

    // Called with the name of each entry moved.
    std::function<void(std::u16string_view)> finishedEntry;

private:
    bool Prepare();
    bool PrepareCaseChange();
    bool RefuseDestinationInsideSource();
    StepResult MoveEntry(const std::u16string& source, const std::u16string& target);
    StepResult AskFailure(const std::u16string& source, const std::u16string& target, bool& retry);

    OperationControl_c& control_;
    const TargetSet& targets_;
    std::u16string destination_;
    DestinationKind kind_ = DEST_FOLDER;
    FileIteratorPanel_c iterator_;
    bool notPrepared_ = true;
    bool caseChange_ = false;
    // Lower-cased paths this run moved entries to: another case of one of
    // them is never replaced without a question.
    std::set<std::u16string> moved_;
};
