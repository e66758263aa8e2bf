// What every file operation is to the runner that drives it: a state
// machine doing one bounded step per call.
#pragma once

class OperationJob_c {
public:
    virtual ~OperationJob_c() = default;
    // One bounded step; false once the job has ended (done, refused or
    // cancelled). A step after the end does nothing.
    virtual bool Step() = 0;
    // Stops the job between steps: what is half done is undone, what is
    // done stays.
    virtual void Cancel() = 0;
    virtual bool Ended() const = 0;
};
