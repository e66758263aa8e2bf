// Delete of a target set: the one confirmation before it, then the deletion
// behind its small counting window.
#pragma once

#include "dialogs/operation_window.h"
#include "fileops/delete_job.h"
#include "fileops/operation_context.h"
#include "pane/file_entry.h"

#include <platform/types.h>

#include <string>

// False when the deletion was not confirmed. `end` receives the job's end
// in one line when it passed entries over ("12 deleted, 3 skipped").
bool DeleteTargets(HWND owner, OperationContext_c& context, const TargetSet& targets, std::u16string* end = nullptr);

// The one confirmation before a deletion: "Delete 3 files and 2 folders?"
// (the chosen entries, files and folders counted apart), or for a single
// entry "Delete folder?" / "Delete file?" over its path.
struct DeleteConfirmTexts {
    std::u16string header;
    std::u16string path;  // empty for two or more entries
};
DeleteConfirmTexts DeleteConfirmTextsFor(const TargetSet& targets);

// Shown modally, owned by `owner`; true when OK was pressed.
bool ConfirmDelete(HWND owner, const TargetSet& targets);

// The small "Deleting files..." window: up to 20 entries a tick, "%d
// deleted" shown at most 25 times a second (and always before a question
// and at the end), and Cancel.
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
