/*
 * Asks for a file or folder name and carries out the rename of a single entry. The two Ask...Name
 * functions differ only in the setup they fill in; Ask runs the dialog for both. Rename hands the
 * typed text to Move with OP_RENAME.
 */
#include "dialogs/name_dialogs.h"

#include "base/path_helpers.h"
#include "base/text_fitting.h"
#include "dialogs/copy_move.h"
#include "resources/operation_templates.h"
#include "ui/dialog_frame.h"
#include "ui/text_input_dialog.h"

#include <platform/api.h>

#include <string>

namespace {

NameChoice Ask(HWND owner, TextInputDialogSetup& setup) {
    NameChoice choice;
    const int combo = setup.comboId;
    // The text is read while the dialog still exists; once RunTextInputDialog returns, the combo
    // box is gone.
    setup.onConfirm = [&choice, combo](HWND dialog, int) { choice.typed = ReadWholeText(dialog, combo); };
    choice.id = RunTextInputDialog(owner, setup).id;
    // Closing with an id other than IDOK never hands text back.
    if (choice.id != IDOK) choice.typed = {};
    return choice;
}

}  // namespace

NameChoice AskNewName(HWND owner, std::u16string_view currentName, bool folder, const RecentList& recent) {
    TextInputDialogSetup setup;
    setup.templateId = kRenameDialog;
    setup.titleId = kRenameTitleId;
    setup.comboId = kRenameComboId;
    setup.recent = &recent;
    setup.initialText = std::u16string(currentName);
    setup.onInit = [currentName, folder](HWND dialog) {
        if (HWND label = GetDlgItem(dialog, kRenameCurrentNameId)) SetWindowTextFitted(label, currentName);
        // Posted: the field selects all of its text when it takes the focus,
        // which the dialog gives it after this.
        const size_t base = folder ? currentName.size() : SplitExtension(currentName).base.size();
        // For a file "photo.jpg" the base is "photo", so characters 0 to 5 are selected and the
        // extension survives typing; for a folder of that name all 9 are.
        if (HWND combo = GetDlgItem(dialog, kRenameComboId))
            PostMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, static_cast<WORD>(base)));
    };
    return Ask(owner, setup);
}

NameChoice AskFolderName(HWND owner, const RecentList& recent) {
    TextInputDialogSetup setup;
    setup.templateId = kCreateFolderDialog;
    setup.titleId = kCreateFolderTitleId;
    setup.comboId = kCreateFolderComboId;
    setup.helpAnchor = help_anchor::kCreateFolder;
    setup.recent = &recent;
    setup.initialText = std::u16string();
    return Ask(owner, setup);
}

bool Rename(HWND owner, OperationContext_c& context, const TypedText& typed, const TargetSet& targets) {
    if (targets.entries.size() != 1) return false;
    bool renamed = false;
    // The notice is the only sign of success: if Move ends without calling it, the result stays
    // false.
    const FinishedEntryNotice notice = [&renamed](std::u16string_view) { renamed = true; };
    Move(owner, context, typed, targets, notice, OP_RENAME);
    return renamed;
}
