// How an operation reaches the user: it asks its questions, tells of a
// refused destination, shows its progress and learns of Cancel through
// this interface only. The operation windows implement it; tests implement
// it with a script. Jobs reach it through their OperationContext_c.
#pragma once

#include "fileops/operation_job.h"

#include <platform/types.h>

#include <string_view>

class OperationControl_c {
public:
    virtual ~OperationControl_c() = default;
    // The operation question for `code` (see AskOperationError); returns
    // kAnswerOverwrite, kAnswerSkip, kAnswerRetry or kAnswerCancel.
    virtual int Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) = 0;
    // A message the user acknowledges ("Error" / "Incorrect destination").
    virtual void Tell(std::u16string_view header, std::u16string_view text) = 0;
    // True once the user has asked to stop.
    virtual bool CancelRequested() = 0;
    // The job's state after its last step.
    virtual void Progress(const ProgressSnapshot&) {}
};
