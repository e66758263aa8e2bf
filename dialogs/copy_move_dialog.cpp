/*
 * Asks whether to copy or move a target set and where to. AskCopyMove describes the dialog in a
 * setup with two callbacks, one filling the entries label and one reading the destination, then
 * reduces the result to a button or IDCANCEL.
 */
#include "dialogs/copy_move_dialog.h"

#include "base/text_fitting.h"
#include "base/text_format.h"
#include "resources/operation_templates.h"
#include "ui/open_help.h"
#include "ui/text_input_dialog.h"

#include <platform/api.h>

std::u16string DescribeTargets(const TargetSet& targets) {
    if (targets.entries.size() == 1) return std::u16string(targets.entries.front().get().Name());
    WCHAR text[128];
    swprintf(text, 128, u"%d files (%s)", static_cast<int>(targets.entries.size()),
             FormatSize(targets.markedSize, true).c_str());
    return text;
}

CopyMoveChoice AskCopyMove(HWND owner, const TargetSet& targets, std::u16string_view proposed,
                           const RecentList& recent) {
    TextInputDialogSetup setup;
    setup.templateId = kCopyMoveDialog;
    setup.titleId = kCopyMoveTitleId;
    setup.comboId = kCopyMoveComboId;
    setup.helpAnchor = help_anchor::kCopyMove;
    setup.recent = &recent;
    setup.initialText = std::u16string(proposed);
    setup.confirmIds = {kCopyButtonId, kMoveButtonId};
    // Captured by reference in onInit, so it has to live until the dialog call returns.
    const std::u16string entries = DescribeTargets(targets);
    TypedText typed;
    // Read here rather than after the call, because the combo is gone once the dialog closes.
    setup.onConfirm = [&typed](HWND dialog, int) { typed = ReadWholeText(dialog, kCopyMoveComboId); };
    setup.onInit = [&entries](HWND dialog) {
        if (HWND label = GetDlgItem(dialog, kCopyMoveEntriesId)) SetWindowTextFitted(label, entries);
        // Enter copies, wherever the focus is.
        SendMessageW(dialog, DM_SETDEFID, kCopyButtonId, 0);
    };
    TextInputResult result = RunTextInputDialog(owner, setup);
    CopyMoveChoice choice;
    // Whatever is not one of the two buttons is reported as IDCANCEL, with no destination.
    choice.id = result.id == kCopyButtonId || result.id == kMoveButtonId ? static_cast<int>(result.id) : IDCANCEL;
    if (choice.id != IDCANCEL) choice.destination = std::move(typed);
    return choice;
}
