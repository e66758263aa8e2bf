// The Find command's dialogs: the three pages of the Find sheet and the
// results window.
#pragma once

constexpr int kFindPageDialog = 5036;
constexpr int kFindSizeDatePageDialog = 5038;
constexpr int kFindAttributesPageDialog = 5039;
constexpr int kFindResultsDialog = 5041;

// "Find" page.
namespace find_page {
constexpr int kMaskCombo = 1130;
constexpr int kTextCheck = 1131;
constexpr int kTextCombo = 1119;
constexpr int kCaseCheck = 1132;
constexpr int kWholeWordCheck = 1121;
constexpr int kFoldersCheck = 1118;
constexpr int kSubfoldersCheck = 1120;
constexpr int kCurrentFolderRadio = 1122;
constexpr int kWholeDeviceRadio = 1123;
constexpr int kSelectedFilesRadio = 1124;
}  // namespace find_page

// "Size/Date" page.
namespace size_date_page {
constexpr int kGreaterCheck = 1118;
constexpr int kGreaterEdit = 1133;
constexpr int kGreaterUnit = 1122;
constexpr int kLessCheck = 1119;
constexpr int kLessEdit = 1134;
constexpr int kLessUnit = 1123;
constexpr int kAgeCheck = 1124;
constexpr int kAgeEdit = 1125;
constexpr int kAgeUnit = 1126;
constexpr int kTimeCheck = 1127;
constexpr int kFromPicker = 1129;
constexpr int kToPicker = 1130;
}  // namespace size_date_page

// "Attributes" page: the check box and the five three-state boxes in order
// archive, read-only, hidden, system, in ROM.
namespace attributes_page {
constexpr int kAttributesCheck = 1118;
constexpr int kFirstBox = 1119;
constexpr int kBoxCount = 5;
}  // namespace attributes_page

// Results window.
namespace find_results {
constexpr int kList = 1135;
constexpr int kStatus = 1134;
}  // namespace find_results

// Registers the four templates with the device; a second call replaces them
// with equal data.
void RegisterFindDialogs();
