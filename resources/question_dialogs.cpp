#include "resources/question_dialogs.h"

#include <platform/api.h>
#include <platform/resource_registry.h>

#include <vector>

namespace {

using platform::DialogTemplateBuilder;

// The values count up from 1173 to kCancel at 1178. They become the button ids, so inserting or
// moving an entry changes the ids of those after it.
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
    DialogTemplateBuilder b(WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_CENTER, 0, 0, kWidth, height, u"");
    b.Font(8, u"Tahoma");
    constexpr DWORD kText = WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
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

// In these tables the outer list runs from the top row down and the inner one from left to right.
const std::vector<std::vector<Button>> kCancelRows = {{{kCancel, u"Cancel"}}};
const std::vector<std::vector<Button>> kRetryRows = {{{kRetry, u"Retry"}, {kCancel, u"Cancel"}}};
const std::vector<std::vector<Button>> kSkipRows = {
    {{kRetry, u"Retry"}, {kSkip, u"Skip"}, {kSkipAll, u"Skip all"}, {kCancel, u"Cancel"}}};
const std::vector<std::vector<Button>> kOverwriteRows = {
    {{kOverwrite, u"Overwrite"}, {kOverwriteAll, u"Overwrite all"}},
    {{kSkip, u"Skip"}, {kSkipAll, u"Skip all"}, {kCancel, u"Cancel"}}};

struct Blocks {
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

void RegisterQuestionDialogs() {
    // Built once, on the first call; a later call registers views of the same vectors.
    static const Blocks blocks;
    platform::RegisterResource(RT_DIALOG, kQuestionCancelTo, blocks.cancelTo);
    platform::RegisterResource(RT_DIALOG, kQuestionRetryTo, blocks.retryTo);
    platform::RegisterResource(RT_DIALOG, kQuestionSkipTo, blocks.skipTo);
    platform::RegisterResource(RT_DIALOG, kQuestionOverwriteTo, blocks.overwriteTo);
    platform::RegisterResource(RT_DIALOG, kQuestionCancel, blocks.cancel);
    platform::RegisterResource(RT_DIALOG, kQuestionRetry, blocks.retry);
    platform::RegisterResource(RT_DIALOG, kQuestionSkip, blocks.skip);
    platform::RegisterResource(RT_DIALOG, kQuestionOverwrite, blocks.overwrite);
}
