/*
 * Copies the text of a dialog control and marks it as cut when it reaches the edit's limit; a
 * missing control gives empty, uncut text.
 */
#include "dialogs/typed_text_field.h"

#include <platform/api.h>

#include <vector>

TypedText ReadWholeText(HWND dialog, int controlId) {
    TypedText typed;
    const HWND control = GetDlgItem(dialog, controlId);
    if (!control) return typed;
    const int length = GetWindowTextLengthW(control);
    if (length > 0) {
        std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1, 0);
        const int n = GetWindowTextW(control, buffer.data(), length + 1);
        typed.text.assign(buffer.data(), static_cast<size_t>(std::max(0, std::min(n, length))));
    }
    // A combo box types into its edit.
    HWND edit = GetWindow(control, GW_CHILD);
    if (!edit) edit = control;
    const LRESULT limit = SendMessageW(edit, EM_GETLIMITTEXT, 0, 0);
    // With a limit of 260, a text of 260 characters counts as cut and one of 259 does not.
    typed.cut = limit > 0 && typed.text.size() >= static_cast<size_t>(limit);
    return typed;
}
