// The small "Deleting files..." window: 20 entries a tick at first, more
// (up to kMaxEntriesPerTick) once a deletion has gone on for a while and its
// ticks prove cheap, each tick ending after kTickSeconds of device time so
// that Cancel is seen within moments; "%d deleted" shown at most 25 times a
// second (and always before a question and at the end), and Cancel.
#pragma once

#include "dialogs/operation_window.h"
#include "fileops/delete_job.h"

class DeleteWindow_c : public OperationWindow_c {
public:
    static constexpr int kEntriesPerTick = 20;
    static constexpr int kMaxEntriesPerTick = 64 * kEntriesPerTick;
    static constexpr double kTickSeconds = 0.02;
    // Device time the window keeps to kEntriesPerTick: a short deletion's
    // counter climbs in small steps.
    static constexpr DWORD kSteadyAfterMs = 500;
    static constexpr DWORD kCounterIntervalMs = 40;

    DeleteWindow_c();

private:
    void OnOpen(HWND dialog) override;
    void Show(const ProgressSnapshot& snapshot, bool now) override;
    int StepsPerTick() const override { return entriesPerTick_; }
    bool TickFull(const ProgressSnapshot&) override { return TickSeconds() >= kTickSeconds; }
    void TickDone() override;

    DWORD openedAt_ = 0;
    DWORD shownAt_ = 0;
    int shown_ = -1;
    int entriesPerTick_ = kEntriesPerTick;
};
