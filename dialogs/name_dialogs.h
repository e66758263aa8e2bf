// The two small name dialogs: Rename (the entry's current name over the
// new one) and Create folder, each offering its recent texts.
#pragma once

#include "settings/recent_lists.h"
#include "ui/text_input_dialog.h"

#include <platform/types.h>

#include <string_view>

// The combo starts with the current name, its base selected (a folder's
// whole name), so that typing replaces the name and keeps the extension;
// the dialog has no help topic.
TextInputResult AskNewName(HWND owner, std::u16string_view currentName, bool folder, const RecentList& recent);
// The combo starts empty.
TextInputResult AskFolderName(HWND owner, const RecentList& recent);
