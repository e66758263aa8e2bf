// The Copy/Move dialog: what is copied, and where to, offering the recent
// destinations.
#pragma once

#include "dialogs/typed_text_field.h"
#include "pane/file_entry.h"
#include "settings/recent_lists.h"

#include <platform/types.h>

#include <string>

struct CopyMoveChoice {
    int id = 0;             // kCopyButtonId, kMoveButtonId, or IDCANCEL
    TypedText destination;  // whole, however long
};

// Shown modally, owned by `owner`; the combo starts with `proposed`.
CopyMoveChoice AskCopyMove(HWND owner, const TargetSet& targets, std::u16string_view proposed,
                           const RecentList& recent);
// "name" of a single entry, else "%d files (%s)" with the marked size.
std::u16string DescribeTargets(const TargetSet& targets);
