// The one place the random test of the file operations starts them: one
// function per kind of operation, each running its engine to the end on a
// control that answers the questions. `between` is called before every
// step with the step's number; true cancels the operation there (as the
// Cancel button does).
#pragma once

#include "fileops/change_properties.h"
#include "fileops/operation_control.h"
#include "pane/file_entry.h"

#include <functional>
#include <string>

namespace karvo_test {

using StepHook = std::function<bool(int step)>;

struct OpRun {
    bool cancelled = false;  // stopped by `between`
    bool endless = false;    // still going after the step limit
};

OpRun RunCopy(OperationControl_c& control, const TargetSet& targets, std::u16string destination,
              const StepHook& between);
// Within a volume each entry is renamed; to another volume it is copied and
// its source removed.
OpRun RunMove(OperationControl_c& control, const TargetSet& targets, std::u16string destination,
              const StepHook& between);
// The single target takes `name` in its folder.
OpRun RunRename(OperationControl_c& control, const TargetSet& targets, std::u16string_view name,
                const StepHook& between);
OpRun RunDelete(OperationControl_c& control, const TargetSet& targets, const StepHook& between);
OpRun RunCreateFolder(OperationControl_c& control, std::u16string_view path);
OpRun RunProperties(OperationControl_c& control, const TargetSet& targets, const PropertyChange& change,
                    const StepHook& between);

}  // namespace karvo_test
