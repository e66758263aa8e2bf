// The base of the windows an operation runs behind (copy, move, delete):
// it runs its dialog modally with a zero-interval timer and steps the job
// on the ticks, answers the job's questions with the question windows and
// its messages with message boxes, keeps the progress the job pushes, and
// stops the job on Cancel. No tick steps the job while a question or
// message of the operation is open: their own message loops deliver the
// ticks too, and a step taken then would ask again, and again.
#pragma once

#include "fileops/operation_context.h"
#include "fileops/operation_job.h"

#include <platform/types.h>

#include <string_view>

class OperationWindow_c : public OperationControl_c {
public:
    OperationWindow_c(int templateId, std::u16string_view helpAnchor, bool draggable);

    // Runs the window modally over `job` until the job ends; IDOK when it
    // ran to its end, IDCANCEL when it was cancelled. The window is the
    // control of `context`, the run's, while it is open.
    INT_PTR Run(HWND owner, OperationContext_c& context, OperationJob_c& job);

    // Who owns the questions asked before the window opens.
    void SetOwner(HWND owner) { owner_ = owner; }

    int Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) override;
    void Tell(std::u16string_view header, std::u16string_view text) override;
    bool CancelRequested() override { return cancelled_; }
    void Progress(const ProgressSnapshot& snapshot) override { snapshot_ = snapshot; }

    // Ticks that stepped the job.
    int Ticks() const { return ticks_; }

protected:
    virtual void OnOpen(HWND) {}
    // Shows the snapshot after each tick; `now` before a question and at
    // the end, when it must not wait.
    virtual void Show(const ProgressSnapshot&, bool /*now*/) {}
    // Steps one tick may take at most.
    virtual int StepsPerTick() const { return 1; }
    // After a step: the tick has done enough and the window repaints first.
    virtual bool TickFull(const ProgressSnapshot&) { return false; }
    // The job's own cancellation (Cancel answered to a question).
    virtual bool JobCancelled() const { return false; }

    HWND Dialog() const { return dialog_; }
    HWND Owner() const { return dialog_ ? dialog_ : owner_; }
    const ProgressSnapshot& Snapshot() const { return snapshot_; }

private:
    static INT_PTR Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnTick();
    void CancelByUser();
    void Close(INT_PTR result);

    int templateId_;
    std::u16string_view helpAnchor_;
    bool draggable_;
    HWND owner_ = nullptr;
    HWND dialog_ = nullptr;
    OperationContext_c* context_ = nullptr;
    OperationJob_c* job_ = nullptr;
    ProgressSnapshot snapshot_;
    bool cancelled_ = false;
    bool stepping_ = false;
    int ticks_ = 0;
};
