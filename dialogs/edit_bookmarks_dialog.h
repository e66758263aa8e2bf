// The bookmark editor: a full-screen list of the bookmarks (name, path)
// whose names are renamed in place, with Up, Down and Delete. Every change
// reaches the bookmark list at once, so "Ok" and "Cancel" both just close.
#pragma once

#include "settings/recent_lists.h"

#include <platform/types.h>

// Runs dialog 5046 owned by `owner` over `lists`' bookmarks.
void EditBookmarksDialog(HWND owner, RecentLists_c& lists);
