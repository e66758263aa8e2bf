// The dialog keyboard interface: Tab and arrows between controls, Enter for
// the default button, Escape for Cancel.
#include "gui/dialog_state.h"

#include <algorithm>

namespace {

// Hidden or disabled controls are passed over, so Tab cannot land where keys would go nowhere.
bool TabStop(HWND c) {
    const LONG style = GetWindowLongW(c, GWL_STYLE);
    return (style & WS_TABSTOP) && IsWindowVisible(c) && IsWindowEnabled(c);
}

// Unlike TabStop this ignores WS_TABSTOP, because arrows must also reach group members that Tab
// skips, such as the unchecked radio buttons of a group.
bool Usable(HWND c) { return IsWindowVisible(c) && IsWindowEnabled(c); }

// The dialog control that holds `hwnd` (itself or an ancestor below the dialog).
HWND ControlOf(HWND dialog, HWND hwnd) {
    while (hwnd && GetParent(hwnd) != dialog) hwnd = GetParent(hwnd);
    return hwnd;
}

// Passing the message lets the control decide for this very key. Without a control the code is 0,
// so no key is claimed.
UINT DlgCode(HWND control, const MSG* msg) {
    return control ? static_cast<UINT>(
                         SendMessageW(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)))
                   : 0;
}

// A disabled button swallows the click. A missing one does not: WM_COMMAND still goes out with a
// null handle, so Escape reports IDCANCEL even in a dialog without a Cancel button.
void ClickButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

// Walks the controls in creation order, wrapping at the end. With four controls and `control` at
// index 1 it tries 2, 3, 0 and finally 1 itself.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> all = gui::DialogControls(dialog);
    if (previous) std::reverse(all.begin(), all.end());
    control = ControlOf(dialog, control);
    auto it = std::find(all.begin(), all.end(), control);
    const size_t n = all.size();
    // An unknown or null control starts at n - 1, so that the first step, (n - 1 + 1) % n, lands
    // on index 0. With no controls the loop does not run and the result is null.
    const size_t start = it == all.end() ? n - 1 : static_cast<size_t>(it - all.begin());
    for (size_t k = 1; k <= n; ++k) {
        HWND c = all[(start + k) % n];
        if (TabStop(c)) return c;
    }
    return it == all.end() ? nullptr : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> all = gui::DialogControls(dialog);
    control = ControlOf(dialog, control);
    auto it = std::find(all.begin(), all.end(), control);
    if (it == all.end()) return nullptr;
    // The group runs from a WS_GROUP control to the next one.
    size_t first = static_cast<size_t>(it - all.begin());
    while (first > 0 && !(GetWindowLongW(all[first], GWL_STYLE) & WS_GROUP)) --first;
    // Starts one past `first`, whose own WS_GROUP would otherwise end the group at once. With
    // WS_GROUP on 2 and 5 and the control at 3, the group is 2 to 4.
    size_t last = first + 1;
    while (last < all.size() && !(GetWindowLongW(all[last], GWL_STYLE) & WS_GROUP)) ++last;
    const size_t count = last - first;
    const size_t at = static_cast<size_t>(it - all.begin()) - first;
    for (size_t k = 1; k <= count; ++k) {
        // Adding `count` before subtracting keeps the unsigned value from going below zero: from 0
        // in a group of 3, the previous index is (0 + 3 - 1) % 3 = 2.
        const size_t i = previous ? (at + count - k) % count : (at + k) % count;
        if (Usable(all[first + i])) return all[first + i];
    }
    return control;
}

// TRUE means the message is finished, whether it was used as a dialog key or dispatched here, so
// the caller must not dispatch it again. FALSE leaves it untouched.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    if (msg->message == WM_KEYDOWN) {
        HWND focus = GetFocus();
        // Tab and arrows move within the innermost dialog holding the focus
        // (a property sheet's page); Enter and Escape go to `dialog`.
        HWND scope = dialog;
        for (HWND p = focus ? GetParent(focus) : nullptr; p && p != dialog; p = GetParent(p)) {
            if (gui::FindDialog(p)) {
                scope = p;
                break;
            }
        }
        HWND control = (focus && IsChild(scope, focus)) ? ControlOf(scope, focus) : nullptr;
        // Asks the focused window itself, not the control around it, since the inner window is the
        // one that receives the key.
        const UINT code = DlgCode(focus && IsChild(dialog, focus) ? focus : nullptr, msg);
        if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
            switch (msg->wParam) {
                case VK_TAB:
                    // Leaving the switch sends the key on to the normal dispatch below, so the
                    // control gets it as typed input.
                    if (code & DLGC_WANTTAB) break;
                    if (HWND next = GetNextDlgTabItem(scope, control, (GetKeyState(VK_SHIFT) & 0x8000) != 0)) {
                        SetFocus(next);
                    }
                    return TRUE;
                case VK_RETURN: {
                    if (control && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
                        // The focused push button is pressed, in its own dialog.
                        ClickButton(scope, GetDlgCtrlID(control));
                        return TRUE;
                    }
                    int id = IDOK;
                    const LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
                    // Without a default button the id stays IDOK.
                    if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
                    ClickButton(dialog, id);
                    return TRUE;
                }
                case VK_ESCAPE: ClickButton(dialog, IDCANCEL); return TRUE;
                case VK_UP:
                case VK_LEFT:
                case VK_DOWN:
                case VK_RIGHT: {
                    if (code & DLGC_WANTARROWS) break;
                    const bool back = msg->wParam == VK_UP || msg->wParam == VK_LEFT;
                    HWND next = control ? GetNextDlgGroupItem(scope, control, back ? TRUE : FALSE) : nullptr;
                    if (next && next != control) {
                        SetFocus(next);
                        // Moving by arrow also selects a radio button. The null message asks what
                        // kind of control it is, not whether it wants a key.
                        if (DlgCode(next, nullptr) & DLGC_RADIOBUTTON) SendMessageW(next, BM_CLICK, 0, 0);
                    }
                    // The arrow is used up even when there was nowhere to move.
                    return TRUE;
                }
                default: break;
            }
        }
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}
