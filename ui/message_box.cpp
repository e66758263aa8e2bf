/*
 * Shows modal boxes with a header and text, and sets text that may need more lines than its
 * control has room for. ShowMessageBox hands both strings to the dialog procedure, which fills the
 * controls, ends on a button the template has and gives other messages to the drag handler.
 * SetWindowTextWrapped measures the text in the control's own font and, if it is too high, pushes
 * the controls below down before enlarging the control.
 */
#include "ui/message_box.h"

#include "resources/program_resources.h"
#include "ui/dialog_frame.h"

#include <platform/api.h>

#include <algorithm>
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
            // Only an id with a button in this template ends the box. Escape sends IDCANCEL; a box
            // with neither a Cancel nor a No button stays open.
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
    // The copies are null-terminated, which a string_view need not be, and they outlive the box
    // because DialogBoxParamW returns only after it closes.
    BoxTexts texts{std::u16string(header), std::u16string(text)};
    return DialogBoxParamW(nullptr, MAKEINTRESOURCEW(templateId), owner, &MessageBoxProc,
                           reinterpret_cast<LPARAM>(&texts));
}

namespace {

RECT RectInParent(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The height the text needs at the control's width in its font, at least one line.
int NeededHeight(HWND control, const std::u16string& text) {
    RECT client{};
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    RECT r{0, 0, client.right, 0};
    // DT_CALCRECT draws nothing and sets the bottom of `r`; DT_NOPREFIX measures an ampersand as
    // an ordinary character.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return std::max<int>(r.bottom - r.top, tm.tmHeight);
}

}  // namespace

void SetWindowTextWrapped(HWND control, std::u16string_view text) {
    const std::u16string value(text);
    SetWindowTextW(control, value.c_str());
    HWND parent = GetParent(control);
    if (!parent) return;
    const RECT box = RectInParent(control);
    RECT client{};
    GetClientRect(control, &client);
    // The border height outside the client area. A box 16 high with a client height of 14 has a
    // frame of 2; text needing 26 then wants 28, so the box grows by 12 and the controls below
    // move down 12.
    const int frame = (box.bottom - box.top) - client.bottom;
    // The box only grows: a count that goes on rising never makes it jump.
    const int wanted = NeededHeight(control, value) + frame;
    const int now = box.bottom - box.top;
    if (wanted <= now) return;
    const int grow = wanted - now;
    // Controls beside the box, whose top lies above its old bottom, stay where they are.
    // SWP_NOZORDER keeps the sibling order that this walk follows.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c == control) continue;
        const RECT r = RectInParent(c);
        if (r.top >= box.bottom)
            SetWindowPos(c, nullptr, r.left, r.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(control, nullptr, 0, 0, box.right - box.left, wanted, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(parent, nullptr, TRUE);
}
