/*
 * Runs a copy or a move to a typed destination, and holds the dialog that asks for one. Copy and
 * Move both lead to Transfer, which resolves the typed text against the source folder, has the
 * destination accepted, runs a job behind a window and turns the job's last snapshot into the line
 * it returns. A move within one storage card uses MoveJob; a copy, or a move between cards, uses
 * CopyJob. AskCopyMove supplies the typed text, read by ReadWholeText along with a mark saying
 * whether the field was full.
 */
#include "dialogs/copy_move.h"

#include "base/path_helpers.h"
#include "base/text_fitting.h"
#include "base/text_format.h"
#include "dialogs/copy_move_windows.h"
#include "fileops/typed_destination.h"
#include "resources/operation_templates.h"
#include "ui/dialog_frame.h"
#include "ui/text_input_dialog.h"

#include <platform/api.h>

#include <string>
#include <vector>

namespace {

// What the questions about the typed text name as their source.
std::u16string SourceText(const TargetSet& targets) {
    // The name is joined on without a separator, so targets.path has to end with one.
    if (targets.entries.size() == 1) return targets.path + std::u16string(targets.entries.front().get().Name());
    return targets.path;
}

// An empty result can also mean that the destination was not accepted and no job ran.
std::u16string Transfer(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets,
                        bool move, int operation, const FinishedEntryNotice& finished) {
    std::u16string destination = ResolveTypedPath(typed.text, targets.path);
    const TypedDestination check{typed.text, typed.cut};
    // A copy takes this branch without comparing cards; a move does so when the cards differ.
    if (!move || OnDifferentStorageCards(destination, targets.path)) {
        CopyProgressWindow_c window;
        window.SetOwner(owner);
        // Declared after the window, so it is destroyed before it, on the early return too.
        const OperationContext_c::Attached attached(context, window);
        context.SwitchOperation(operation);
        if (!AcceptTypedDestination(context, check, destination, SourceText(targets))) return {};
        // Switched after the check, so questions about the destination still go under the caller's
        // `operation`.
        if (move) context.SwitchOperation(OP_MOVE);  // a copy followed by the removal of each source
        CopyJob job(context, targets, std::move(destination), move);
        job.finishedEntry = finished;
        {
            // The inner scope closes the small window before the progress window opens; it appears
            // only if Prepare calls back.
            PreparingWindow_c preparing;
            job.Prepare([&] { preparing.Show(owner); });
        }
        window.Run(owner, context, job);
        // What Run returned is not looked at, so a cancelled job is described by its counts as
        // well.
        return FormatJobEnd(job.Snapshot().done, job.Snapshot().skipped, move ? u"moved" : u"copied");
    }
    MoveWindow_c window;
    window.SetOwner(owner);
    const OperationContext_c::Attached attached(context, window);
    context.SwitchOperation(operation);
    if (!AcceptTypedDestination(context, check, destination, SourceText(targets))) return {};
    MoveJob job(context, targets, std::move(destination));
    job.finishedEntry = finished;
    window.Run(owner, context, job);
    return FormatJobEnd(job.Snapshot().done, job.Snapshot().skipped, u"moved");
}

}  // namespace

std::u16string Copy(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets,
                    const FinishedEntryNotice& finished) {
    return Transfer(owner, context, typed, targets, false, OP_COPY, finished);
}

std::u16string Move(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets,
                    const FinishedEntryNotice& finished, int operation) {
    return Transfer(owner, context, typed, targets, true, operation, finished);
}

std::u16string DescribeTargets(const TargetSet& targets) {
    if (targets.entries.size() == 1) return std::u16string(targets.entries.front().get().Name());
    // Three marked entries give "3 files (...)"; folders among them are part of that number.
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
    const std::u16string entries = DescribeTargets(targets);
    TypedText typed;
    // The text is read while the dialog's controls still exist; `typed` is a local that outlives
    // the dialog call.
    setup.onConfirm = [&typed](HWND dialog, int) { typed = ReadWholeText(dialog, kCopyMoveComboId); };
    setup.onInit = [&entries](HWND dialog) {
        if (HWND label = GetDlgItem(dialog, kCopyMoveEntriesId)) SetWindowTextFitted(label, entries);
        // Enter copies, wherever the focus is.
        SendMessageW(dialog, DM_SETDEFID, kCopyButtonId, 0);
    };
    TextInputResult result = RunTextInputDialog(owner, setup);
    CopyMoveChoice choice;
    // Any result other than the two buttons becomes IDCANCEL, and the destination then stays
    // empty.
    choice.id = result.id == kCopyButtonId || result.id == kMoveButtonId ? static_cast<int>(result.id) : IDCANCEL;
    if (choice.id != IDCANCEL) choice.destination = std::move(typed);
    return choice;
}

TypedText ReadWholeText(HWND dialog, int controlId) {
    TypedText typed;
    const HWND control = GetDlgItem(dialog, controlId);
    if (!control) return typed;
    const int length = GetWindowTextLengthW(control);
    if (length > 0) {
        // One extra character for the terminating null that GetWindowTextW writes.
        std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1, 0);
        const int n = GetWindowTextW(control, buffer.data(), length + 1);
        // The reported length may be larger than the text really copied, so the copied count
        // decides, held between 0 and `length`.
        typed.text.assign(buffer.data(), static_cast<size_t>(std::max(0, std::min(n, length))));
    }
    // A combo box types into its edit.
    HWND edit = GetWindow(control, GW_CHILD);
    if (!edit) edit = control;
    const LRESULT limit = SendMessageW(edit, EM_GETLIMITTEXT, 0, 0);
    // A field filled exactly to its limit counts as cut: with a limit of 100, 100 characters set
    // it and 99 do not. A limit of 0 never sets it.
    typed.cut = limit > 0 && typed.text.size() >= static_cast<size_t>(limit);
    return typed;
}
