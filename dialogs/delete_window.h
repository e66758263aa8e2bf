// The small "Deleting files..." window: up to 20 entries a tick, "%d
// deleted" shown at most 25 times a second (and always before a question
// and at the end), and Cancel.
#pragma once

#include "dialogs/operation_window.h"
#include "fileops/delete_job.h"

class DeleteWindow_c : public OperationWindow_c {
public:
    static constexpr int kEntriesPerTick = 20;
    static constexpr DWORD kCounterIntervalMs = 40;

    DeleteWindow_c();

private:
    void OnOpen(HWND dialog) override;
    void Show(const ProgressSnapshot& snapshot, bool now) override;
    int StepsPerTick() const override { return kEntriesPerTick; }

    DWORD shownAt_ = 0;
    int shown_ = -1;
};
