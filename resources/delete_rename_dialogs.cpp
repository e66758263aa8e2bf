#include "resources/delete_rename_dialogs.h"

#include <platform/api.h>
#include <platform/resource_registry.h>

#include <vector>

namespace {

using platform::DialogTemplateBuilder;

constexpr DWORD kSmall = WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_CENTER;
constexpr DWORD kText = WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kDefault = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;

// OK and Cancel centred on the bottom line at `top` of a 152-wide dialog.
void OkCancel(DialogTemplateBuilder& b, short top, std::u16string_view ok) {
    b.Item(DialogTemplateBuilder::kButton, IDOK, ok, kDefault, 26, top, 46, 14);
    b.Item(DialogTemplateBuilder::kButton, IDCANCEL, u"Cancel", kPush, 80, top, 46, 14);
}

// 152 x 50: the question, the path of a single entry, OK and Cancel.
std::vector<BYTE> ConfirmTemplate() {
    DialogTemplateBuilder b(kSmall, 0, 0, 152, 50, u"");
    b.Font(8, u"Tahoma");
    b.Item(DialogTemplateBuilder::kStatic, kDeleteConfirmHeaderId, u"", WS_VISIBLE | SS_CENTER, 4, 4, 144, 10);
    b.Item(DialogTemplateBuilder::kStatic, kDeleteConfirmPathId, u"", kText, 4, 16, 144, 10);
    OkCancel(b, 32, u"OK");
    return b.Bytes();
}

// 120 x 44: the line, the counter and Cancel.
std::vector<BYTE> DeletingTemplate() {
    DialogTemplateBuilder b(kSmall, 0, 0, 120, 48, u"");
    b.Font(8, u"Tahoma");
    b.Item(DialogTemplateBuilder::kStatic, 0xFFFF, u"Deleting files...", WS_VISIBLE | SS_CENTER, 4, 4, 112, 10);
    b.Item(DialogTemplateBuilder::kStatic, kDeletedCounterId, u"", WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 4, 15, 112,
           10);
    b.Item(DialogTemplateBuilder::kButton, IDCANCEL, u"Cancel", kDefault, 38, 29, 44, 14);
    return b.Bytes();
}

// 152 x 66: the title, the current name, the new name's combo, OK and
// Cancel. The hidden "SIPPREF" control raises the input panel for the combo.
std::vector<BYTE> RenameTemplate() {
    DialogTemplateBuilder b(kSmall, 0, 0, 152, 66, u"");
    b.Font(8, u"Tahoma");
    b.Item(u"SIPPREF", 0xFFFF, u"", WS_DISABLED, -10, -10, 5, 5);
    b.Item(DialogTemplateBuilder::kStatic, kRenameTitleId, u"Rename", WS_VISIBLE | SS_CENTER, 4, 3, 144, 10);
    b.Item(DialogTemplateBuilder::kStatic, kRenameCurrentNameId, u"", kText, 4, 15, 144, 10);
    b.Item(DialogTemplateBuilder::kComboBox, kRenameComboId, u"", kCombo, 4, 27, 144, 12);
    OkCancel(b, 47, u"OK");
    return b.Bytes();
}

// 152 x 54: the title, the combo, Ok and Cancel.
std::vector<BYTE> CreateFolderTemplate() {
    DialogTemplateBuilder b(kSmall, 0, 0, 152, 54, u"");
    b.Font(8, u"Tahoma");
    b.Item(u"SIPPREF", 0xFFFF, u"", WS_DISABLED, -10, -10, 5, 5);
    b.Item(DialogTemplateBuilder::kStatic, kCreateFolderTitleId, u"Create folder:", WS_VISIBLE | SS_CENTER, 4, 3, 144,
           10);
    b.Item(DialogTemplateBuilder::kComboBox, kCreateFolderComboId, u"", kCombo, 4, 16, 144, 12);
    OkCancel(b, 35, u"Ok");
    return b.Bytes();
}

struct Blocks {
    std::vector<BYTE> confirm = ConfirmTemplate();
    std::vector<BYTE> deleting = DeletingTemplate();
    std::vector<BYTE> rename = RenameTemplate();
    std::vector<BYTE> createFolder = CreateFolderTemplate();
};

}  // namespace

void RegisterDeleteRenameDialogs() {
    // The registry keeps views of the data, so the blocks live for the program.
    static const Blocks blocks;
    platform::RegisterResource(RT_DIALOG, kDeleteConfirmDialog, blocks.confirm);
    platform::RegisterResource(RT_DIALOG, kDeletingDialog, blocks.deleting);
    platform::RegisterResource(RT_DIALOG, kRenameDialog, blocks.rename);
    platform::RegisterResource(RT_DIALOG, kCreateFolderDialog, blocks.createFolder);
}
