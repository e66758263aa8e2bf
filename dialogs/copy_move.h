// Copy and Move of a target set: reading the destination the user typed,
// the Copy/Move dialog that asks what is copied and where to, offering the
// recent destinations; then each run: the typed destination checked, then
// the job behind its window (a copy or a move to another volume with the
// progress window, a move within a volume with the moving window).
#pragma once

#include "fileops/operation_context.h"
#include "pane/file_entry.h"
#include "settings/recent_lists.h"

#include <platform/types.h>

#include <functional>
#include <string>
#include <string_view>

// Reading what the user typed into a dialog's combo box or edit whole,
// however long, and telling when it may have been cut: a text that fills
// the edit's limit is taken as cut, since what was meant may go on past it.
struct TypedText {
    std::u16string text;
    bool cut = false;
};

TypedText ReadWholeText(HWND dialog, int controlId);

// Called with the relative path of each entry that has been finished.
using FinishedEntryNotice = std::function<void(std::u16string_view)>;

// Each within the command's run `context`. Both answer the job's end in one
// line when it passed entries over ("12 copied, 3 skipped"), and nothing
// when it did all it was given.
std::u16string Copy(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets,
                    const FinishedEntryNotice& finished);
// `operation` names the run's questions until the destination says more
// (OP_RENAME for a rename).
std::u16string Move(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets,
                    const FinishedEntryNotice& finished, int operation = OP_MOVE);

// The Copy/Move dialog: what is copied, and where to, offering the recent
// destinations.
struct CopyMoveChoice {
    int id = 0;             // kCopyButtonId, kMoveButtonId, or IDCANCEL
    TypedText destination;  // whole, however long
};

// Shown modally, owned by `owner`; the combo starts with `proposed`.
CopyMoveChoice AskCopyMove(HWND owner, const TargetSet& targets, std::u16string_view proposed,
                           const RecentList& recent);
// "name" of a single entry, else "%d files (%s)" with the marked size.
std::u16string DescribeTargets(const TargetSet& targets);
