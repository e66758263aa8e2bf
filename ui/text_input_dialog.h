// The small text-input dialogs (select by mask, copy/move, rename, create
// folder): a title in the bold dialog font, a drop-down combo box offering
// the recent entries newest first, confirm and Cancel buttons that put the
// input panel away, help on request, and dragging on the background.
#pragma once

#include "settings/recent_lists.h"

#include <platform/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The most a text field hands back, the terminating zero included.
constexpr int kTextInputBufferSize = 256;

struct TextInputDialogSetup {
    int templateId = 0;
    int titleId = 0;  // the title static, shown in the bold dialog font
    int comboId = 0;
    std::u16string_view helpAnchor;  // empty: the dialog has no help topic
    const RecentList* recent = nullptr;
    // The combo's starting edit text; without one the combo's own text stays.
    std::optional<std::u16string> initialText;
    // The buttons that confirm, each ending the dialog with its own id.
    std::vector<int> confirmIds{1};
    // Further set-up of the dialog's own controls after the common one.
    std::function<void(HWND)> onInit;
    // Reads the dialog's own controls when a confirm button is pressed,
    // before the dialog closes.
    std::function<void(HWND, int)> onConfirm;
};

struct TextInputResult {
    INT_PTR id = 0;       // the confirm button's id, IDCANCEL, or -1 on failure
    std::u16string text;  // the combo's text when confirmed
};

// Runs the dialog modally, owned by `owner`.
TextInputResult RunTextInputDialog(HWND owner, const TextInputDialogSetup& setup);

// The pieces, for dialogs with a procedure of their own.
// Empties the combo and adds the list's entries, newest first.
void FillRecentCombo(HWND combo, const RecentList& list);
// The control's text, at most kTextInputBufferSize - 1 units.
std::u16string ReadTextField(HWND dialog, int controlId);
// Puts the input panel away and ends the dialog with `result`.
void EndTextInputDialog(HWND dialog, INT_PTR result);
