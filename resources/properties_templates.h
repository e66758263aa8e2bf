// The Properties sheet's two pages ("Properties" and "Time/Attributes") and
// the drive properties dialog of a storage card.
#pragma once

constexpr int kPropertiesPage = 5042;
constexpr int kTimeAttributesPage = 5044;
constexpr int kDrivePropertiesDialog = 5048;

// The program's icon for several entries.
constexpr int kSeveralEntriesIcon = 5050;

// "Properties" page and drive properties: the icon, the name (bold) and the
// type; the location; the size (used space), its label; what a folder holds
// and its label.
constexpr int kPropIconId = 1142;
constexpr int kPropNameId = 1143;
constexpr int kPropTypeId = 1144;
constexpr int kPropLocationId = 1148;
constexpr int kPropContainsId = 1149;
constexpr int kPropSizeId = 1150;
constexpr int kPropContainsLabelId = 1183;
// Drive properties only: the volume's total and free space.
constexpr int kDriveTotalId = 1153;
constexpr int kDriveFreeId = 1154;

// "Time/Attributes" page.
constexpr int kTimePickerId = 1151;
constexpr int kDatePickerId = 1152;
constexpr int kOriginalTimeId = 1141;
constexpr int kCurrentTimeId = 1142;
constexpr int kSubfoldersId = 1118;
constexpr int kArchiveBoxId = 1119;
constexpr int kReadOnlyBoxId = 1120;
constexpr int kHiddenBoxId = 1121;
constexpr int kSystemBoxId = 1122;
constexpr int kRomBoxId = 1123;

// Registers the three templates and the icon with the device; a second
// call replaces them with equal data.
void RegisterPropertiesDialogs();
