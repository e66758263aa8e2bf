#include "ui/message_box.h"

#include "resources/program_resources.h"
#include "ui/dialog_drag.h"
#include "ui/dialog_fonts.h"

#include <platform/api.h>

#include <string>

namespace {

// The texts of the open box, kept only while it is open.
struct BoxTexts {
    std::u16string header;
    std::u16string text;
};

INT_PTR MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* texts = reinterpret_cast<const BoxTexts*>(lParam);
            SetBoldDialogFont(dialog, kMessageBoxHeaderId);
            SetDlgItemTextW(dialog, kMessageBoxHeaderId, texts->header.c_str());
            SetDlgItemTextW(dialog, kMessageBoxTextId, texts->text.c_str());
            // Enter presses the template's default button wherever the focus is.
            SendMessageW(dialog, DM_SETDEFID, GetDlgItem(dialog, IDYES) ? IDYES : IDOK, 0);
            return TRUE;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id != IDOK && id != IDCANCEL && id != IDYES && id != IDNO) break;
            if (GetDlgItem(dialog, id)) {
                EndDialog(dialog, id);
            } else if (id == IDCANCEL && GetDlgItem(dialog, IDNO)) {
                // Escape has no button of its own in the Yes/No box: it declines.
                EndDialog(dialog, IDNO);
            }
            return TRUE;
        }
        default: break;
    }
    return DialogDragHandler(dialog, message, wParam, lParam) ? TRUE : FALSE;
}

}  // namespace

INT_PTR ShowMessageBox(HWND owner, std::u16string_view header, std::u16string_view text, int templateId) {
    BoxTexts texts{std::u16string(header), std::u16string(text)};
    return DialogBoxParamW(nullptr, MAKEINTRESOURCEW(templateId), owner, &MessageBoxProc,
                           reinterpret_cast<LPARAM>(&texts));
}
