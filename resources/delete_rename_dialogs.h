// The delete, rename and create-folder windows: the confirmation of a
// deletion, the small window that counts the entries deleted, and the two
// name dialogs.
#pragma once

constexpr int kDeleteConfirmDialog = 5026;
constexpr int kCreateFolderDialog = 5027;
constexpr int kRenameDialog = 5066;
constexpr int kDeletingDialog = 5068;

// Delete confirmation: the question and the single entry's path.
constexpr int kDeleteConfirmHeaderId = 1186;
constexpr int kDeleteConfirmPathId = 1074;

// Deleting window: "%d deleted".
constexpr int kDeletedCounterId = 1192;

// Rename dialog: the title, the current name, the new name.
constexpr int kRenameTitleId = 1186;
constexpr int kRenameCurrentNameId = 1193;
constexpr int kRenameComboId = 1192;

// Create-folder dialog: the title and the folder's name or path.
constexpr int kCreateFolderTitleId = 1186;
constexpr int kCreateFolderComboId = 1190;

void RegisterDeleteRenameDialogs();
