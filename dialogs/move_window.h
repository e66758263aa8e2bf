// The small "Moving files..." window of a move within one volume: the job
// renames up to a batch of listed entries per tick; Cancel stops it between
// entries.
#pragma once

#include "dialogs/operation_window.h"
#include "fileops/move_job.h"

class MoveWindow_c : public OperationWindow_c {
public:
    static constexpr int kEntriesPerTick = 64;

    MoveWindow_c();

private:
    void OnOpen(HWND dialog) override;
    int StepsPerTick() const override { return kEntriesPerTick; }
};
