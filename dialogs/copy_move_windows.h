// The windows of a copy or move: the full-screen progress window of a copy
// (or a move between volumes), the small window shown while a copy counts a
// large selection, and the small "Moving files..." window of a move within
// one volume.
#pragma once

#include "dialogs/operation_window.h"
#include "fileops/copy_job.h"
#include "fileops/move_job.h"

#include <platform/types.h>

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

// The small window shown while a copy counts a large selection.
class PreparingWindow_c {
public:
    PreparingWindow_c() = default;
    ~PreparingWindow_c() { Hide(); }
    PreparingWindow_c(const PreparingWindow_c&) = delete;
    PreparingWindow_c& operator=(const PreparingWindow_c&) = delete;

    // Opens the window and paints it at once (the count goes on without
    // pumping messages).
    void Show(HWND owner);
    void Hide();
    HWND Window() const { return dialog_; }

private:
    HWND dialog_ = nullptr;
};

// The small "Moving files..." window of a move within one volume: the job
// renames up to a batch of listed entries per tick; Cancel stops it between
// entries.
class MoveWindow_c : public OperationWindow_c {
public:
    static constexpr int kEntriesPerTick = 64;

    MoveWindow_c();

private:
    void OnOpen(HWND dialog) override;
    int StepsPerTick() const override { return kEntriesPerTick; }
};
