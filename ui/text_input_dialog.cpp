#include "ui/text_input_dialog.h"

#include "ui/dialog_frame.h"

#include <platform/api.h>

#include <algorithm>

namespace {

struct Session {
    const TextInputDialogSetup* setup;
    TextInputResult result;
};

constexpr int kSessionProp = DWL_USER;

Session* SessionOf(HWND dialog) { return reinterpret_cast<Session*>(GetWindowLongPtrW(dialog, kSessionProp)); }

void OnInit(HWND dialog, Session& s) {
    const TextInputDialogSetup& setup = *s.setup;
    SetBoldDialogFont(dialog, setup.titleId);
    HWND combo = GetDlgItem(dialog, setup.comboId);
    if (combo && setup.recent) FillRecentCombo(combo, *setup.recent);
    // Comes after the filling, since CB_RESETCONTENT also clears the combo's edit text.
    if (combo && setup.initialText) SetWindowTextW(combo, setup.initialText->c_str());
    if (setup.onInit) setup.onInit(dialog);
}

INT_PTR TextInputProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* s = reinterpret_cast<Session*>(lParam);
        // Stored before OnInit, whose calls can send messages back to this procedure.
        SetWindowLongPtrW(dialog, kSessionProp, reinterpret_cast<LONG_PTR>(s));
        OnInit(dialog, *s);
        return TRUE;
    }
    Session* s = SessionOf(dialog);
    // Messages such as WM_SETFONT can arrive before WM_INITDIALOG, when no session is stored yet.
    if (!s) return FALSE;
    switch (message) {
        case WM_HELP:
            if (s->setup->helpAnchor.empty()) return FALSE;
            OpenHelp(s->setup->helpAnchor);
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const std::vector<int>& confirm = s->setup->confirmIds;
            if (std::find(confirm.begin(), confirm.end(), id) != confirm.end()) {
                // The text is read while the control still exists, and before onConfirm, so
                // changes that callback makes to the combo do not reach the result.
                s->result.text = ReadTextField(dialog, s->setup->comboId);
                if (s->setup->onConfirm) s->setup->onConfirm(dialog, id);
                EndTextInputDialog(dialog, id);
                return TRUE;
            }
            if (id == IDCANCEL) {
                EndTextInputDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        }
        default: return DialogDragHandler(dialog, message, wParam, lParam) ? TRUE : FALSE;
    }
}

}  // namespace

void FillRecentCombo(HWND combo, const RecentList& list) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    // The list keeps its newest entry last, so a, b, c is added as c, b, a.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(it->c_str()));
    }
}

std::u16string ReadTextField(HWND dialog, int controlId) {
    WCHAR buffer[kTextInputBufferSize] = {};
    const UINT n = GetDlgItemTextW(dialog, controlId, buffer, kTextInputBufferSize);
    return std::u16string(buffer, std::min<UINT>(n, kTextInputBufferSize - 1));
}

void EndTextInputDialog(HWND dialog, INT_PTR result) {
    SipShowIM(SIPF_OFF);
    EndDialog(dialog, result);
}

TextInputResult RunTextInputDialog(HWND owner, const TextInputDialogSetup& setup) {
    Session s{&setup, {}};
    s.result.id = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(setup.templateId), owner, &TextInputProc,
                                  reinterpret_cast<LPARAM>(&s));
    // Any id outside confirmIds, such as IDCANCEL or the failure value -1, returns with empty
    // text.
    if (std::find(setup.confirmIds.begin(), setup.confirmIds.end(), s.result.id) == setup.confirmIds.end()) {
        s.result.text.clear();
    }
    return s.result;
}
