// The full-screen progress window of a copy (or a move between volumes):
// it steps the copy engine on its zero-interval timer, shows the paths,
// bytes and percentages, answers the engine's questions with the question
// windows, and stops the job on Cancel.
#pragma once

#include "fileops/copy_job.h"
#include "fileops/operation_control.h"

#include <platform/types.h>

#include <string>

class CopyProgressWindow_c : public OperationControl_c {
public:
    // Runs the window modally over `job` until the job ends; IDOK when it
    // ran to its end, IDCANCEL when it was cancelled.
    INT_PTR Run(HWND owner, CopyJob& job);

    int Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) override;
    void Tell(std::u16string_view header, std::u16string_view text) override;
    bool CancelRequested() override { return cancelled_; }

    // At most this much data, and this many steps, between two repaints.
    static constexpr uint64_t kTickBytes = 8u << 20;
    static constexpr int kTickSteps = 64;

private:
    static INT_PTR Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit(HWND dialog);
    void OnTick();
    void UpdateTexts();
    void Close(INT_PTR result);
    HWND Owner() const { return dialog_ ? dialog_ : owner_; }

    HWND owner_ = nullptr;
    HWND dialog_ = nullptr;
    CopyJob* job_ = nullptr;
    bool cancelled_ = false;
    int asks_ = 0;
    std::u16string header_;
};
