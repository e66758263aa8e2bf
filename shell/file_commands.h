// The file operations that the tool bar, the hardware buttons and a pane's
// menus start: Copy/Move, Rename, Delete, Create folder, Find, Options,
// Properties and Add bookmark, and Select by mask. Each takes its entries from the active pane.
// Copy/Move, Rename, Delete and Create folder run their dialogs and jobs;
// Options, Find and Properties show their sheets, Add bookmark its dialog.
// Each but Options notes that it was reached, so that the routes to it can
// be checked.
#pragma once

#include "dialogs/ask_mask.h"

#include <vector>

enum class FileCommand { CopyMove, Rename, Delete, CreateFolder, Find, Properties, AddBookmark };

void StartCopyMove();
void StartRename();
void StartDelete();
void StartCreateFolder();
void StartFind();
void ShowOptions();
void ShowProperties();
// The bookmark dialog for the active pane's folder.
void AddBookmark();

// The entry points reached since the last call, oldest first; the record
// is emptied.
std::vector<FileCommand> TakeReachedFileCommands();

// Select by mask: asks for a mask and marks (or unmarks) the active pane's
// entries that match it; a mask that was used joins the recent masks.
void SelectByMask(MaskMode mode);
