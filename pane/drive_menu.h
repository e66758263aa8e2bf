// The drive menu a pane opens from its drive button: built from a fresh
// drive list, shown with the pane's drive highlighted, its owner-drawn
// entries measured and drawn here when the pane forwards the requests.
#pragma once

#include "pane/drive_list.h"

#include <functional>
#include <string>

// What the menu lists and what it hands back to the program around it.
struct DriveMenuSources {
    const StorageCardList_c* cards = nullptr;
    const RecentLists_c* bookmarks = nullptr;  // none: no bookmarks listed
    HDC measureDc = nullptr;                   // a memory context to measure in
    std::function<void()> editBookmarks;       // runs the bookmark editor
};

// Shows the menu at screen point (x, y), owned by `owner`, for a pane on
// `path`. True when the pane must load `path` afterwards: the chosen
// entry's folder, or the pane's own after the bookmark editor ran. False
// when nothing was chosen. `list` holds the entries while the menu is open.
bool ShowDriveMenu(int x, int y, HWND owner, std::u16string& path, DriveList& list, const DriveMenuSources& sources);

// The size of entry `itemData` of an open menu; false for items that are
// not the menu's entries.
bool MeasureDriveItem(const DriveList& list, int command, ULONG_PTR itemData, UINT& width, UINT& height);
// Draws entry `itemData`: its icon, its name in the bold dialog font (in
// `drive_menu_current` for the current drive) and its free space, right-
// aligned, in the normal one.
void DrawDriveItem(const DriveList& list, ULONG_PTR itemData, HDC dc, const RECT& rect, UINT itemState, bool isCurrent);

// `path` as a folder path: with a leading and a trailing backslash (a card's
// name "A" is the folder "\A\").
std::u16string AsFolderPath(std::u16string_view path);
// The folder (as a folder path) when it exists, else the nearest one above
// it that does ("\" at worst).
std::u16string NearestExistingFolder(std::u16string_view path);
