// The two small name dialogs: Rename (the entry's current name over the
// new one) and Create folder, each offering its recent texts.
#pragma once

#include "dialogs/typed_text_field.h"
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
