#include "dialogs/delete_window.h"

#include "resources/delete_rename_dialogs.h"
#include "ui/open_help.h"

#include <platform/api.h>

#include <algorithm>

DeleteWindow_c::DeleteWindow_c() : OperationWindow_c(kDeletingDialog, help_anchor::kDelete, true) {}

void DeleteWindow_c::OnOpen(HWND dialog) {
    shown_ = -1;
    SetDlgItemTextW(dialog, kDeletedCounterId, u"0 deleted");
    shownAt_ = openedAt_ = GetTickCount();
    entriesPerTick_ = kEntriesPerTick;
}

// A tick that took under half its time doubles the next one's entries, one
// that took all of it halves them; in multiples of kEntriesPerTick.
void DeleteWindow_c::TickDone() {
    const double seconds = TickSeconds();
    if (seconds >= kTickSeconds) {
        entriesPerTick_ = std::max(kEntriesPerTick, entriesPerTick_ / 2 / kEntriesPerTick * kEntriesPerTick);
    } else if (seconds < kTickSeconds / 2 && GetTickCount() - openedAt_ >= kSteadyAfterMs) {
        entriesPerTick_ = std::min(kMaxEntriesPerTick, entriesPerTick_ * 2);
    }
}

// The counter is drawn at most kCounterIntervalMs apart: more often is more
// than an eye sees, and each drawing costs a tick its time. Before a
// question and at the end it is drawn whatever the time.
void DeleteWindow_c::Show(const ProgressSnapshot& snapshot, bool now) {
    if (!Dialog() || snapshot.entries == shown_) return;
    const bool due = GetTickCount() - shownAt_ >= kCounterIntervalMs;
    if (!due && !now) return;
    WCHAR text[32];
    swprintf(text, 32, u"%d deleted", snapshot.entries);
    SetDlgItemTextW(Dialog(), kDeletedCounterId, text);
    shown_ = snapshot.entries;
    shownAt_ = GetTickCount();
}
