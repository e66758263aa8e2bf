#include "resources/mask_dialog_template.h"

#include <platform/api.h>
#include <platform/resource_registry.h>

#include <vector>

namespace {

using platform::DialogTemplateBuilder;

// 152 x 65 dialog units, "Tahoma" 8: the title over the full width, the mask
// combo below it, the check box, and the two buttons centred on the bottom
// line. The hidden "SIPPREF" control raises the input panel while the combo
// has the focus.
std::vector<BYTE> MaskDialogTemplate() {
    constexpr short kWidth = 152, kHeight = 65;
    constexpr short kMargin = 4, kInner = kWidth - 2 * kMargin;
    constexpr short kButtonWidth = 46, kButtonHeight = 14, kGap = 8, kButtonTop = 47;
    constexpr short kFirstButton = (kWidth - 2 * kButtonWidth - kGap) / 2;
    DialogTemplateBuilder b(WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_CENTER, 0, 0, kWidth, kHeight, u"");
    b.Font(8, u"Tahoma");
    b.Item(u"SIPPREF", 0xFFFF, u"", WS_DISABLED, -10, -10, 5, 5);
    b.Item(DialogTemplateBuilder::kStatic, kMaskTitleId, u"Select files:", WS_VISIBLE | SS_CENTER, kMargin, 4, kInner,
           10);
    b.Item(DialogTemplateBuilder::kComboBox, kMaskComboId, u"",
           WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, kMargin, 16, kInner, 12);
    b.Item(DialogTemplateBuilder::kButton, kMaskIncludeFoldersId, u"Include folders",
           WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, kMargin, 32, kInner, 10);
    b.Item(DialogTemplateBuilder::kButton, IDOK, u"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, kFirstButton,
           kButtonTop, kButtonWidth, kButtonHeight);
    b.Item(DialogTemplateBuilder::kButton, IDCANCEL, u"Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
           kFirstButton + kButtonWidth + kGap, kButtonTop, kButtonWidth, kButtonHeight);
    return b.Bytes();
}

}  // namespace

void RegisterMaskDialog() {
    // The registry keeps a view of the data, so the block lives for the program.
    static const std::vector<BYTE> block = MaskDialogTemplate();
    platform::RegisterResource(RT_DIALOG, kMaskDialog, block);
}
