// The two bookmark dialogs. "Add a bookmark for:" shows a pane's folder and
// asks for the bookmark's name, proposing the folder's own name. The
// bookmark editor is a full-screen list of the bookmarks (name, path) whose
// names are renamed in place, with Up, Down and Delete; every change reaches
// the bookmark list at once, so "Ok" and "Cancel" both just close.
#pragma once

#include "settings/recent_lists.h"

#include <platform/types.h>

#include <string>
#include <string_view>

// The most a bookmark name typed here holds.
constexpr int kBookmarkNameLimit = 127;

// The last component of `path` (of the folder itself when `path` ends with
// a backslash); empty for the root and for a path without a backslash
// before its last character.
std::u16string ProposedBookmarkName(std::u16string_view path);

// Runs dialog 5045 owned by `owner` for the folder `path`. On "OK" the
// bookmark (name as typed, an empty one included; `path`) is added to
// `lists` and true returned; Cancel adds nothing.
bool AddBookmarkDialog(HWND owner, std::u16string_view path, RecentLists_c& lists);

// Runs dialog 5046 owned by `owner` over `lists`' bookmarks.
void EditBookmarksDialog(HWND owner, RecentLists_c& lists);
