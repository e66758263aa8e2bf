// The two bookmark dialogs: "Add a bookmark for:" (the folder and a name
// field) and the bookmark editor (a list of names and paths with Up, Down
// and Delete below it).
#pragma once

constexpr int kAddBookmarkDialog = 5045;
constexpr int kEditBookmarksDialog = 5046;

// Controls of both.
constexpr int kBookmarkTitleId = 1186;
// The add dialog: the folder and the name field.
constexpr int kBookmarkPathId = 1153;
constexpr int kBookmarkNameId = 1125;
// The editor: the list and its buttons.
constexpr int kBookmarkListId = 1154;
constexpr int kBookmarkUpId = 1157;
constexpr int kBookmarkDownId = 1159;
constexpr int kBookmarkDeleteId = 1156;

// Registers both templates with the device; a second call replaces them
// with equal data.
void RegisterBookmarkDialogs();
