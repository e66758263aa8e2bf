// The select-by-mask dialog: a centred title, a combo box for the mask with
// the recent masks, the "Include folders" check box, "OK" and "Cancel".
#pragma once

constexpr int kMaskDialog = 5006;

// Controls of the dialog.
constexpr int kMaskTitleId = 1157;
constexpr int kMaskComboId = 1195;
constexpr int kMaskIncludeFoldersId = 1077;

// Registers the template with the device; a second call replaces it with
// equal data.
void RegisterMaskDialog();
