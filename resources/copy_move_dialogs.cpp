#include "resources/copy_move_dialogs.h"

#include <platform/api.h>
#include <platform/resource_registry.h>

#include <vector>

namespace {

using platform::DialogTemplateBuilder;

constexpr DWORD kSmall = WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_CENTER;
constexpr DWORD kText = WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// 152 x 66: the title, the entries, the destination combo, and "Copy"
// (the default), "Move" and "Cancel" on the bottom line.
std::vector<BYTE> CopyMoveTemplate() {
    DialogTemplateBuilder b(kSmall, 0, 0, 152, 66, u"");
    b.Font(8, u"Tahoma");
    b.Item(u"SIPPREF", 0xFFFF, u"", WS_DISABLED, -10, -10, 5, 5);
    b.Item(DialogTemplateBuilder::kStatic, kCopyMoveTitleId, u"Copy/Move", WS_VISIBLE | SS_CENTER, 4, 3, 144, 10);
    b.Item(DialogTemplateBuilder::kStatic, kCopyMoveEntriesId, u"", kText, 4, 15, 144, 10);
    b.Item(DialogTemplateBuilder::kComboBox, kCopyMoveComboId, u"",
           WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 4, 27, 144, 12);
    b.Item(DialogTemplateBuilder::kButton, kCopyButtonId, u"Copy", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 6, 47,
           44, 14);
    b.Item(DialogTemplateBuilder::kButton, kMoveButtonId, u"Move", kPush, 54, 47, 44, 14);
    b.Item(DialogTemplateBuilder::kButton, IDCANCEL, u"Cancel", kPush, 102, 47, 44, 14);
    return b.Bytes();
}

// Full screen (the shell sizes it): the header, the paths, and for the
// current file and the whole job a line of bytes with its percentage over
// a bar.
std::vector<BYTE> ProgressTemplate() {
    DialogTemplateBuilder b(WS_POPUP | WS_VISIBLE, 0, 0, 156, 150, u"Karvo");
    b.Font(8, u"Tahoma");
    b.Item(DialogTemplateBuilder::kStatic, kProgressHeaderId, u"", WS_VISIBLE | SS_CENTER, 4, 4, 148, 10);
    b.Item(DialogTemplateBuilder::kStatic, kProgressSourceId, u"", kText, 4, 20, 148, 10);
    b.Item(DialogTemplateBuilder::kStatic, 0xFFFF, u"to", WS_VISIBLE | SS_CENTER, 4, 31, 148, 10);
    b.Item(DialogTemplateBuilder::kStatic, kProgressDestinationId, u"", kText, 4, 42, 148, 10);
    b.Item(DialogTemplateBuilder::kStatic, kProgressFileBytesId, u"", kText, 4, 58, 116, 10);
    b.Item(DialogTemplateBuilder::kStatic, kProgressFilePercentId, u"", WS_VISIBLE | SS_RIGHT, 120, 58, 32, 10);
    b.Item(PROGRESS_CLASS, kProgressFileBarId, u"", WS_VISIBLE | WS_BORDER, 4, 69, 148, 8);
    b.Item(DialogTemplateBuilder::kStatic, kProgressJobBytesId, u"", kText, 4, 84, 116, 10);
    b.Item(DialogTemplateBuilder::kStatic, kProgressJobPercentId, u"", WS_VISIBLE | SS_RIGHT, 120, 84, 32, 10);
    b.Item(PROGRESS_CLASS, kProgressJobBarId, u"", WS_VISIBLE | WS_BORDER, 4, 95, 148, 8);
    return b.Bytes();
}

// 120 x 30, modeless: two centred lines.
std::vector<BYTE> PreparingTemplate() {
    DialogTemplateBuilder b(kSmall | WS_VISIBLE, 0, 0, 120, 30, u"");
    b.Font(8, u"Tahoma");
    b.Item(DialogTemplateBuilder::kStatic, kSmallWindowTextId, u"", WS_VISIBLE | SS_CENTER, 4, 5, 112, 20);
    return b.Bytes();
}

// 120 x 44: one centred line over a Cancel button.
std::vector<BYTE> MovingTemplate() {
    DialogTemplateBuilder b(kSmall, 0, 0, 120, 44, u"");
    b.Font(8, u"Tahoma");
    b.Item(DialogTemplateBuilder::kStatic, kSmallWindowTextId, u"", WS_VISIBLE | SS_CENTER, 4, 6, 112, 10);
    b.Item(DialogTemplateBuilder::kButton, IDCANCEL, u"Cancel", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 38, 24, 44,
           14);
    return b.Bytes();
}

struct Blocks {
    std::vector<BYTE> copyMove = CopyMoveTemplate();
    std::vector<BYTE> progress = ProgressTemplate();
    std::vector<BYTE> preparing = PreparingTemplate();
    std::vector<BYTE> moving = MovingTemplate();
};

}  // namespace

void RegisterCopyMoveDialogs() {
    // The registry keeps views of the data, so the blocks live for the program.
    static const Blocks blocks;
    platform::RegisterResource(RT_DIALOG, kCopyMoveDialog, blocks.copyMove);
    platform::RegisterResource(RT_DIALOG, kCopyProgressDialog, blocks.progress);
    platform::RegisterResource(RT_DIALOG, kPreparingDialog, blocks.preparing);
    platform::RegisterResource(RT_DIALOG, kMovingDialog, blocks.moving);
}
