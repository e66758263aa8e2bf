#include "resources/operation_templates.h"

#include <platform/api.h>
#include <platform/resource_registry.h>

#include <string_view>
#include <vector>

namespace {

// The copy and move windows.
using platform::DialogTemplateBuilder;

constexpr DWORD kSmall = WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_CENTER;
constexpr DWORD kText = WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kDefault = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;

// 152 x 66: the title, the entries, the destination combo, and "Copy"
// (the default), "Move" and "Cancel" on the bottom line.
std::vector<BYTE> CopyMoveTemplate() {
    DialogTemplateBuilder b(kSmall, 0, 0, 152, 66, u"");
    b.Font(8, u"Tahoma");
    b.Item(u"SIPPREF", 0xFFFF, u"", WS_DISABLED, -10, -10, 5, 5);
    b.Item(DialogTemplateBuilder::kStatic, kCopyMoveTitleId, u"Copy/Move", WS_VISIBLE | SS_CENTER, 4, 3, 144, 10);
    b.Item(DialogTemplateBuilder::kStatic, kCopyMoveEntriesId, u"", kText, 4, 15, 144, 10);
    b.Item(DialogTemplateBuilder::kComboBox, kCopyMoveComboId, u"", kCombo, 4, 27, 144, 12);
    b.Item(DialogTemplateBuilder::kButton, kCopyButtonId, u"Copy", kDefault, 6, 47, 44, 14);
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
    b.Item(DialogTemplateBuilder::kButton, IDCANCEL, u"Cancel", kDefault, 38, 24, 44, 14);
    return b.Bytes();
}

// The delete, rename and create-folder windows.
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

// The operation questions.
enum : WORD { kOverwrite = 1173, kOverwriteAll, kSkip, kSkipAll, kRetry, kCancel };

struct Button {
    WORD id;
    std::u16string_view text;
};

// 152 wide, "Tahoma" 8: the centred header, the source, with a destination
// "to" and the destination, for the overwrite question the two lines of the
// files' sizes and times, the two-line message, then the buttons in one row
// (two rows for the overwrite question).
std::vector<BYTE> QuestionTemplate(bool withDestination, std::vector<std::vector<Button>> rows, WORD defaultId,
                                   bool details = false) {
    constexpr short kWidth = 152, kButtonHeight = 14, kGap = 3;
    const short detailsTop = withDestination ? 46 : 26;
    const short messageTop = static_cast<short>(detailsTop + (details ? 21 : 0));
    const short firstRow = static_cast<short>(messageTop + 22);
    const short height = static_cast<short>(firstRow + rows.size() * (kButtonHeight + kGap) + 2);
    DialogTemplateBuilder b(kSmall, 0, 0, kWidth, height, u"");
    b.Font(8, u"Tahoma");
    b.Item(DialogTemplateBuilder::kStatic, kQuestionHeaderId, u"", WS_VISIBLE | SS_CENTER, 4, 3, 144, 10);
    b.Item(DialogTemplateBuilder::kStatic, kQuestionSourceId, u"", kText, 4, 15, 144, 10);
    if (withDestination) {
        b.Item(DialogTemplateBuilder::kStatic, 0xFFFF, u"to", WS_VISIBLE | SS_CENTER, 4, 25, 144, 10);
        b.Item(DialogTemplateBuilder::kStatic, kQuestionDestinationId, u"", kText, 4, 35, 144, 10);
    }
    if (details)
        b.Item(DialogTemplateBuilder::kStatic, kQuestionDetailsId, u"", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 4,
               detailsTop, 144, 20);
    b.Item(DialogTemplateBuilder::kStatic, kQuestionMessageId, u"", WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 4, messageTop,
           144, 20);
    short y = firstRow;
    for (const auto& row : rows) {
        const short count = static_cast<short>(row.size());
        const short width = static_cast<short>((kWidth - 8 - (count - 1) * kGap) / count);
        short x = 4;
        for (const Button& button : row) {
            const DWORD style = WS_VISIBLE | WS_TABSTOP | (button.id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            b.Item(DialogTemplateBuilder::kButton, button.id, button.text, style, x, y, width, kButtonHeight);
            x = static_cast<short>(x + width + kGap);
        }
        y = static_cast<short>(y + kButtonHeight + kGap);
    }
    return b.Bytes();
}

const std::vector<std::vector<Button>> kCancelRows = {{{kCancel, u"Cancel"}}};
const std::vector<std::vector<Button>> kRetryRows = {{{kRetry, u"Retry"}, {kCancel, u"Cancel"}}};
const std::vector<std::vector<Button>> kSkipRows = {
    {{kRetry, u"Retry"}, {kSkip, u"Skip"}, {kSkipAll, u"Skip all"}, {kCancel, u"Cancel"}}};
const std::vector<std::vector<Button>> kOverwriteRows = {
    {{kOverwrite, u"Overwrite"}, {kOverwriteAll, u"Overwrite all"}},
    {{kSkip, u"Skip"}, {kSkipAll, u"Skip all"}, {kCancel, u"Cancel"}}};

struct Blocks {
    std::vector<BYTE> copyMove = CopyMoveTemplate();
    std::vector<BYTE> progress = ProgressTemplate();
    std::vector<BYTE> preparing = PreparingTemplate();
    std::vector<BYTE> moving = MovingTemplate();
    std::vector<BYTE> confirm = ConfirmTemplate();
    std::vector<BYTE> deleting = DeletingTemplate();
    std::vector<BYTE> rename = RenameTemplate();
    std::vector<BYTE> createFolder = CreateFolderTemplate();
    std::vector<BYTE> cancelTo = QuestionTemplate(true, kCancelRows, kCancel);
    std::vector<BYTE> retryTo = QuestionTemplate(true, kRetryRows, kRetry);
    std::vector<BYTE> skipTo = QuestionTemplate(true, kSkipRows, kRetry);
    std::vector<BYTE> overwriteTo = QuestionTemplate(true, kOverwriteRows, 0, true);
    std::vector<BYTE> cancel = QuestionTemplate(false, kCancelRows, kCancel);
    std::vector<BYTE> retry = QuestionTemplate(false, kRetryRows, kRetry);
    std::vector<BYTE> skip = QuestionTemplate(false, kSkipRows, kRetry);
    std::vector<BYTE> overwrite = QuestionTemplate(false, kOverwriteRows, kOverwrite, true);
};

}  // namespace

void RegisterOperationTemplates() {
    // The registry keeps views of the data, so the blocks live for the program.
    static const Blocks blocks;
    platform::RegisterResource(RT_DIALOG, kCopyMoveDialog, blocks.copyMove);
    platform::RegisterResource(RT_DIALOG, kCopyProgressDialog, blocks.progress);
    platform::RegisterResource(RT_DIALOG, kPreparingDialog, blocks.preparing);
    platform::RegisterResource(RT_DIALOG, kMovingDialog, blocks.moving);
    platform::RegisterResource(RT_DIALOG, kDeleteConfirmDialog, blocks.confirm);
    platform::RegisterResource(RT_DIALOG, kDeletingDialog, blocks.deleting);
    platform::RegisterResource(RT_DIALOG, kRenameDialog, blocks.rename);
    platform::RegisterResource(RT_DIALOG, kCreateFolderDialog, blocks.createFolder);
    platform::RegisterResource(RT_DIALOG, kQuestionCancelTo, blocks.cancelTo);
    platform::RegisterResource(RT_DIALOG, kQuestionRetryTo, blocks.retryTo);
    platform::RegisterResource(RT_DIALOG, kQuestionSkipTo, blocks.skipTo);
    platform::RegisterResource(RT_DIALOG, kQuestionOverwriteTo, blocks.overwriteTo);
    platform::RegisterResource(RT_DIALOG, kQuestionCancel, blocks.cancel);
    platform::RegisterResource(RT_DIALOG, kQuestionRetry, blocks.retry);
    platform::RegisterResource(RT_DIALOG, kQuestionSkip, blocks.skip);
    platform::RegisterResource(RT_DIALOG, kQuestionOverwrite, blocks.overwrite);
}
