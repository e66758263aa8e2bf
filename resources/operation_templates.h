// The templates of the file operations' windows: the Copy/Move dialog that
// asks for the destination, the full-screen progress window of a copy, the
// small windows shown while a copy counts its files and while a move runs;
// the confirmation of a deletion and the window that counts the entries
// deleted; the Rename and Create folder dialogs; and the operation questions,
// one window per kind of question, with and without the destination line.
#pragma once

constexpr int kCopyMoveDialog = 5008;
constexpr int kCopyProgressDialog = 5023;
constexpr int kPreparingDialog = 5035;
constexpr int kMovingDialog = 5067;

// Copy/Move dialog.
constexpr int kCopyMoveTitleId = 1186;
constexpr int kCopyMoveEntriesId = 1053;  // the entry's name or "%d files (%s)"
constexpr int kCopyMoveComboId = 1187;
constexpr int kCopyButtonId = 1188;
constexpr int kMoveButtonId = 1189;

// Progress window.
constexpr int kProgressHeaderId = 1116;
constexpr int kProgressSourceId = 1066;
constexpr int kProgressDestinationId = 1067;
constexpr int kProgressJobPercentId = 1068;
constexpr int kProgressFilePercentId = 1069;
constexpr int kProgressJobBytesId = 1070;
constexpr int kProgressFileBytesId = 1150;
constexpr int kProgressFileBarId = 1065;
constexpr int kProgressJobBarId = 1064;

// Preparing and moving windows.
constexpr int kSmallWindowTextId = 1192;

// Delete, rename and create folder.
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

// Operation questions.
// Cancel; Retry and Cancel; Retry, Skip, Skip all and Cancel; Overwrite,
// Overwrite all, Skip, Skip all and Cancel.
constexpr int kQuestionCancelTo = 5018;
constexpr int kQuestionRetryTo = 5056;
constexpr int kQuestionSkipTo = 5057;
constexpr int kQuestionOverwriteTo = 5058;
constexpr int kQuestionCancel = 5059;
constexpr int kQuestionRetry = 5060;
constexpr int kQuestionSkip = 5061;
constexpr int kQuestionOverwrite = 5065;

constexpr int kQuestionHeaderId = 1169;
constexpr int kQuestionSourceId = 1090;
constexpr int kQuestionDestinationId = 1091;
constexpr int kQuestionMessageId = 1167;
// The overwrite questions only: size and modification time of both files.
constexpr int kQuestionDetailsId = 1168;
// The buttons' ids are the answers (kAnswerOverwrite .. kAnswerCancel).

// Registers every template above with the device; a second call replaces
// them with equal data.
void RegisterOperationTemplates();
