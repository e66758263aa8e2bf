/*
 * Fills in a setup for the shared text input dialog and turns its result into a mask or nothing.
 * The two callbacks add what is special here: the title and the check box.
 */
#include "dialogs/ask_mask.h"

#include "resources/mask_dialog_template.h"
#include "settings/setting_changes.h"
#include "settings/settings_vars.h"
#include "ui/dialog_frame.h"
#include "ui/text_input_dialog.h"

#include <platform/api.h>

std::optional<std::u16string> AskMask(HWND owner, MaskMode mode, const RecentList& recent) {
    TextInputDialogSetup setup;
    setup.templateId = kMaskDialog;
    setup.titleId = kMaskTitleId;
    setup.comboId = kMaskComboId;
    setup.helpAnchor = help_anchor::kToolbar;
    setup.recent = &recent;
    setup.initialText = std::u16string(NewestOr(recent, u"*"));
    setup.onInit = [mode](HWND dialog) {
        SetDlgItemTextW(dialog, kMaskTitleId, mode == MaskMode::Select ? u"Select files:" : u"Clear selection:");
        CheckDlgButton(dialog, kMaskIncludeFoldersId, config::filter_include_folders ? BST_CHECKED : BST_UNCHECKED);
    };
    // The check box is read here, where the dialog's handle is at hand; the code after
    // RunTextInputDialog has none.
    setup.onConfirm = [](HWND dialog, int) {
        WriteSetting(config::filter_include_folders, IsDlgButtonChecked(dialog, kMaskIncludeFoldersId) == BST_CHECKED);
    };
    TextInputResult result = RunTextInputDialog(owner, setup);
    if (result.id != IDOK) return std::nullopt;
    // A member isn't moved implicitly on return, so without std::move the text would be copied.
    return std::move(result.text);
}
