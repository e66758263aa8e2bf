// The copy and move windows: the Copy/Move dialog that asks for the
// destination, the full-screen progress window of a copy, the small window
// shown while a copy counts its files, and the small window of a move.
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

void RegisterCopyMoveDialogs();
