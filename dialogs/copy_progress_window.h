// The full-screen progress window of a copy (or a move between volumes):
// the paths, bytes and percentages of the job's snapshot, and Cancel.
#pragma once

#include "dialogs/operation_window.h"
#include "fileops/copy_job.h"

#include <string>

class CopyProgressWindow_c : public OperationWindow_c {
public:
    CopyProgressWindow_c();

    // Runs the window modally over `job` until the job ends; IDOK when it
    // ran to its end, IDCANCEL when it was cancelled.
    INT_PTR Run(HWND owner, OperationContext_c& context, CopyJob& job);

    // At most this much data, and this many steps, between two repaints.
    static constexpr uint64_t kTickBytes = 8u << 20;
    static constexpr int kTickSteps = 64;

private:
    void OnOpen(HWND dialog) override;
    void Show(const ProgressSnapshot& snapshot, bool now) override;
    int StepsPerTick() const override { return kTickSteps; }
    bool TickFull(const ProgressSnapshot& snapshot) override;
    bool JobCancelled() const override { return job_ && job_->Cancelled(); }

    CopyJob* job_ = nullptr;
    std::u16string header_;
    ProgressSnapshot shown_;
    bool fresh_ = true;       // nothing shown yet
    uint64_t tickStart_ = 0;  // job bytes when the tick began
};
