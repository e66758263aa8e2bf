// The small "Deleting files..." window: it steps the delete engine on its
// zero-interval timer, up to 20 entries a tick, shows "%d deleted" (at most
// 25 times a second, and always before a question and at the end), answers
// the engine's questions with the question windows, and stops on Cancel.
#pragma once

#include "fileops/delete_job.h"
#include "fileops/operation_control.h"

#include <platform/types.h>

class DeleteWindow_c : public OperationControl_c {
public:
    static constexpr int kEntriesPerTick = 20;
    static constexpr DWORD kCounterIntervalMs = 40;

    // Runs the window modally over `job` until the job ends; IDOK when it
    // ran to its end, IDCANCEL when it was cancelled.
    INT_PTR Run(HWND owner, DeleteJob& job);

    int Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) override;
    void Tell(std::u16string_view header, std::u16string_view text) override;
    bool CancelRequested() override { return false; }

    // The timer ticks that stepped the job.
    int Ticks() const { return ticks_; }

private:
    static INT_PTR Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit(HWND dialog);
    void OnTick();
    void ShowCount();
    void Close(INT_PTR result);
    HWND Owner() const { return dialog_ ? dialog_ : owner_; }

    HWND owner_ = nullptr;
    HWND dialog_ = nullptr;
    DeleteJob* job_ = nullptr;
    int ticks_ = 0;
    DWORD shownAt_ = 0;
};
