/*
 * Asks for one confirmation before a deletion. DeleteConfirmTextsFor words the question from the
 * target set, and ConfirmDelete passes those texts by pointer to the dialog procedure, which fills
 * the controls and ends with the button pressed.
 */
#include "dialogs/delete_confirm.h"

#include "base/text_fitting.h"
#include "resources/operation_templates.h"
#include "ui/dialog_drag.h"
#include "ui/dialog_fonts.h"
#include "ui/open_help.h"

#include <platform/api.h>

namespace {

INT_PTR ConfirmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // Points at the texts in ConfirmDelete's frame, which stays alive while the modal
            // dialog runs.
            const auto* texts = reinterpret_cast<const DeleteConfirmTexts*>(lParam);
            SetBoldDialogFont(dialog, kDeleteConfirmHeaderId);
            SetDlgItemTextW(dialog, kDeleteConfirmHeaderId, texts->header.c_str());
            if (HWND path = GetDlgItem(dialog, kDeleteConfirmPathId)) SetWindowTextFitted(path, texts->path);
            return TRUE;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
            return TRUE;
        }
        case WM_HELP: OpenHelp(help_anchor::kDelete); return TRUE;
        // What is not handled here goes to the drag handler, whose answer tells the system whether
        // the message was used.
        default: return DialogDragHandler(dialog, message, wParam, lParam) ? TRUE : FALSE;
    }
}

}  // namespace

DeleteConfirmTexts DeleteConfirmTextsFor(const TargetSet& targets) {
    DeleteConfirmTexts texts;
    if (targets.entries.size() == 1) {
        const FileEntry& entry = targets.entries.front().get();
        texts.header = entry.IsFolder() ? u"Delete folder?" : u"Delete file?";
        texts.path = targets.path + std::u16string(entry.Name());
        return texts;
    }
    int files = 0, folders = 0;
    // The conditional yields a reference to one of the two counters, and that one is incremented.
    for (const FileEntry& entry : targets.entries) ++(entry.IsFolder() ? folders : files);
    const auto count = [](int n, const char16_t* one, const char16_t* many) {
        WCHAR text[48];
        swprintf(text, 48, u"%d %s", n, n == 1 ? one : many);
        return std::u16string(text);
    };
    std::u16string what;
    // A kind with no entries is left out: 1 file and 4 folders give "1 file and 4 folders", 4
    // folders alone "4 folders".
    if (files > 0) what = count(files, u"file", u"files");
    if (files > 0 && folders > 0) what += u" and ";
    if (folders > 0) what += count(folders, u"folder", u"folders");
    texts.header = u"Delete " + what + u"?";
    return texts;
}

bool ConfirmDelete(HWND owner, const TargetSet& targets) {
    const DeleteConfirmTexts texts = DeleteConfirmTextsFor(targets);
    // Only IDOK confirms; a dialog that could not be created returns another value and counts as a
    // refusal.
    return DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kDeleteConfirmDialog), owner, &ConfirmProc,
                           reinterpret_cast<LPARAM>(&texts)) == IDOK;
}
