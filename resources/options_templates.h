// The Options sheet's six pages and the key-capture box: template and
// control identifiers, and their registration.
#pragma once

// Page templates, in the sheet's order.
constexpr int kStylePage = 5028;
constexpr int kPanesPage = 5029;
constexpr int kViewPage = 5030;
constexpr int kMiscPage = 5033;
constexpr int kButtonsPage = 5031;
constexpr int kConfirmationsPage = 5062;
// The box that waits for a key.
constexpr int kKeyCaptureBox = 5035;

namespace style_page {
constexpr int kFontList = 1081;
constexpr int kFontHeight = 1085;
constexpr int kFontHeightUpDown = 1087;
constexpr int kBold = 1083;
constexpr int kClearType = 1084;
constexpr int kSchemeList = 1082;
constexpr int kSchemeApply = 1089;
constexpr int kPreview = 1088;  // a hidden group box: the preview's rectangle
constexpr int kCursorBar = 1114;
}  // namespace style_page

namespace panes_page {
constexpr int kLayout = 1097;
constexpr int kPane1View = 1094;
constexpr int kPane1Sort = 1095;
constexpr int kPane1Reverse = 1096;
constexpr int kPane2View = 1100;
constexpr int kPane2Sort = 1101;
constexpr int kPane2Reverse = 1113;
}  // namespace panes_page

namespace view_page {
constexpr int kSystem = 1098;
constexpr int kHidden = 1105;
constexpr int k1cIcons = 1159;
constexpr int k1cSeparateExt = 1160;
constexpr int k2cIcons = 1100;
constexpr int k2cSeparateExt = 1103;
constexpr int k3cIcons = 1099;
constexpr int k3cSeparateExt = 1102;
constexpr int kFullIcons = 1101;
constexpr int kFullSeparateExt = 1104;
constexpr int kInfoIcon = 1097;
}  // namespace view_page

namespace misc_page {
constexpr int kSplitterThickness = 1086;
constexpr int kSplitterThicknessUpDown = 1088;
constexpr int kSliderSize = 1110;
constexpr int kSliderSizeUpDown = 1111;
}  // namespace misc_page

namespace buttons_page {
constexpr int kTitle = 1186;
constexpr int kList = 1103;
constexpr int kAssign = 1104;
constexpr int kClear = 1105;
}  // namespace buttons_page

namespace confirmations_page {
constexpr int kCopyOverwrite = 1171;
constexpr int kMoveOverwrite = 1172;
constexpr int kExit = 1180;
}  // namespace confirmations_page

constexpr int kKeyCaptureText = 1192;

// Registers the seven templates with the device; a second call replaces
// them with equal data.
void RegisterOptionsTemplates();
