#include "resources/program_resources.h"

#include "resources/bookmark_templates.h"
#include "resources/find_templates.h"
#include "resources/header_bitmaps.h"
#include "resources/mask_dialog_template.h"
#include "resources/operation_templates.h"
#include "resources/options_templates.h"
#include "resources/properties_templates.h"
#include "resources/toolbar_bitmaps.h"

#include <platform/api.h>
#include <platform/resource_registry.h>

#include <string_view>
#include <vector>

namespace {

using platform::DialogTemplateBuilder;

struct Button {
    WORD id;
    std::u16string_view text;
    bool isDefault;
};

// 128 x 66 dialog units, "Tahoma" 8, the header and the text centred, and the
// buttons side by side, centred on the bottom line.
std::vector<BYTE> MessageBoxTemplate(std::initializer_list<Button> buttons) {
    constexpr short kWidth = 128, kHeight = 66;
    constexpr short kButtonWidth = 40, kButtonHeight = 14, kGap = 8, kButtonTop = 48;
    DialogTemplateBuilder b(WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_CENTER, 0, 0, kWidth, kHeight, u"");
    b.Font(8, u"Tahoma");
    b.Item(DialogTemplateBuilder::kStatic, kMessageBoxHeaderId, u"", WS_VISIBLE | SS_CENTER, 3, 3, 120, 10);
    b.Item(DialogTemplateBuilder::kStatic, kMessageBoxTextId, u"", WS_VISIBLE | SS_CENTER, 4, 19, 121, 25);
    const short count = static_cast<short>(buttons.size());
    short x = static_cast<short>((kWidth - count * kButtonWidth - (count - 1) * kGap) / 2);
    for (const Button& button : buttons) {
        const DWORD style = WS_VISIBLE | WS_TABSTOP | (button.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        b.Item(DialogTemplateBuilder::kButton, button.id, button.text, style, x, kButtonTop, kButtonWidth,
               kButtonHeight);
        x = static_cast<short>(x + kButtonWidth + kGap);
    }
    return b.Bytes();
}

// The registry keeps views of the data, so the blocks live for the program.
struct Blocks {
    std::vector<BYTE> ok = MessageBoxTemplate({{IDOK, u"Ok", true}});
    std::vector<BYTE> okCancel = MessageBoxTemplate({{IDOK, u"Ok", true}, {IDCANCEL, u"Cancel", false}});
    std::vector<BYTE> yesNo = MessageBoxTemplate({{IDYES, u"Yes", true}, {IDNO, u"No", false}});
    std::vector<BYTE> barOkCancel = platform::MenuTemplateBuilder().Item(IDOK, u"Ok").Item(IDCANCEL, u"Cancel").Bytes();
    std::vector<BYTE> barNavigate =
        platform::MenuTemplateBuilder().Item(kNavigateCommand, u"Navigate").Item(IDCANCEL, u"Cancel").Bytes();
    std::vector<BYTE> barCancel = platform::MenuTemplateBuilder().Item(IDCANCEL, u"Cancel").Bytes();
};

const Blocks& TheBlocks() {
    static const Blocks blocks;
    return blocks;
}

}  // namespace

void RegisterDialogResources() {
    const Blocks& b = TheBlocks();
    platform::RegisterResource(RT_DIALOG, kMessageBoxOk, b.ok);
    platform::RegisterResource(RT_DIALOG, kMessageBoxOkCancel, b.okCancel);
    platform::RegisterResource(RT_DIALOG, kMessageBoxYesNo, b.yesNo);
    platform::RegisterResource(RT_MENU, kMenuBarOkCancel, b.barOkCancel);
    platform::RegisterResource(RT_MENU, kMenuBarNavigateCancel, b.barNavigate);
    platform::RegisterResource(RT_MENU, kMenuBarCancel, b.barCancel);
}

void RegisterProgramResources() {
    RegisterDialogResources();
    RegisterHeaderBitmaps();
    RegisterToolBarResources();
    RegisterMaskDialog();
    RegisterBookmarkDialogs();
    RegisterPropertiesDialogs();
    RegisterOperationTemplates();
    RegisterFindDialogs();
    RegisterOptionsTemplates();
}
