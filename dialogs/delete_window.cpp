#include "dialogs/delete_window.h"

#include "resources/operation_templates.h"
#include "ui/open_help.h"

#include <platform/api.h>

DeleteWindow_c::DeleteWindow_c() : OperationWindow_c(kDeletingDialog, help_anchor::kDelete, true) {}

void DeleteWindow_c::OnOpen(HWND dialog) {
    shown_ = -1;
    SetDlgItemTextW(dialog, kDeletedCounterId, u"0 deleted");
    shownAt_ = GetTickCount();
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
