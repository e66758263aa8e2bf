// The small "Moving files..." window of a move within one volume: the
// whole move runs on its first timer tick without an open question.
#pragma once

#include "fileops/move_job.h"
#include "fileops/operation_control.h"

#include <platform/types.h>

class MoveWindow_c : public OperationControl_c {
public:
    // IDOK when the move ran, IDCANCEL when the window was closed first.
    INT_PTR Run(HWND owner, MoveJob& job);

    int Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) override;
    void Tell(std::u16string_view header, std::u16string_view text) override;
    bool CancelRequested() override { return false; }

private:
    static INT_PTR Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    HWND Owner() const { return dialog_ ? dialog_ : owner_; }

    HWND owner_ = nullptr;
    HWND dialog_ = nullptr;
    MoveJob* job_ = nullptr;
    bool ran_ = false;
};
