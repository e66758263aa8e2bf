// Rename and Create folder: the two small name dialogs (the entry's current
// name over the new one; the new folder's name), each offering its recent
// texts, and the rename itself.
#pragma once

#include "dialogs/copy_move.h"
#include "fileops/operation_context.h"
#include "pane/file_entry.h"
#include "settings/recent_lists.h"

#include <platform/types.h>

#include <string_view>

struct NameChoice {
    INT_PTR id = 0;   // IDOK when confirmed
    TypedText typed;  // whole, however long
};

// The combo starts with the current name, its base selected (a folder's
// whole name), so that typing replaces the name and keeps the extension;
// the dialog has no help topic.
NameChoice AskNewName(HWND owner, std::u16string_view currentName, bool folder, const RecentList& recent);
// The combo starts empty.
NameChoice AskFolderName(HWND owner, const RecentList& recent);

// Rename of a pane's single target to a typed name or path: a move to that
// destination under the rename's questions. The typed text is checked as
// every typed destination is, and the entry must still be the one the
// pane listed (the jobs look it up under its exact name). True when the entry has its new name (or place); a refused
// text, a question answered Skip or Cancel, or a failure give false.
bool Rename(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets);
