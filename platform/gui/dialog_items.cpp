// The dialog's item calls and its default window procedure.
#include "gui/dialog_state.h"

#include "gui/window.h"

#include <platform/kernel.h>

#include <cstdio>
#include <string>

namespace {

std::u16string ItemText(HWND item) {
    const int n = GetWindowTextLengthW(item);
    // The extra unit is room for the terminator; the resize below then cuts the string to what was
    // really copied.
    std::u16string s(static_cast<size_t>(n) + 1, u'\0');
    const int got = GetWindowTextW(item, s.data(), n + 1);
    s.resize(static_cast<size_t>(std::max(got, 0)));
    return s;
}

HWND FocusTarget(HWND dialog, std::shared_ptr<gui::DialogState>& s) {
    // The remembered control may have been destroyed or moved to another parent since, so both are
    // checked before it gets the focus back. Otherwise the first tab item is used.
    if (s && s->lastFocus && IsWindow(s->lastFocus) && IsChild(dialog, s->lastFocus)) return s->lastFocus;
    return GetNextDlgTabItem(dialog, nullptr, FALSE);
}

}  // namespace

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) return FALSE;
    return SetWindowTextW(item, text ? text : u"");
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // The buffer is terminated even when the item is missing, so the caller reads an empty
        // string and not old contents.
        if (text && size > 0) text[0] = 0;
        return 0;
    }
    return static_cast<UINT>(std::max(0, GetWindowTextW(item, text, size)));
}

// The same bits print differently by sign: 0xFFFFFFFF gives "-1" when signed and "4294967295" when
// not.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char buf[24];
    if (isSigned) {
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
    } else {
        std::snprintf(buf, sizeof buf, "%u", value);
    }
    std::u16string text(buf, buf + std::char_traits<char>::length(buf));
    return SetDlgItemTextW(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    // Set before any early return, because a result of 0 alone cannot tell a failure from the
    // number 0.
    if (translated) *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item) return 0;
    const std::u16string s = ItemText(item);
    size_t i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        // A minus is refused for unsigned values, while a plus is accepted for both kinds.
        if (negative && !isSigned) return 0;
        ++i;
    }
    if (i >= s.size() || s[i] < u'0' || s[i] > u'9') return 0;
    uint64_t v = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
        v = v * 10 + static_cast<uint64_t>(s[i] - u'0');
        // Checking after each digit stops v long before 64 bits could overflow. The signed limit
        // is one above the largest positive value, to let -2147483648 through.
        if (v > (isSigned ? 0x80000000ull : 0xffffffffull)) return 0;  // out of range
    }
    while (i < s.size() && s[i] == u' ') ++i;
    // Text after the number other than spaces makes the whole item invalid, so "12a" fails instead
    // of giving 12.
    if (i != s.size()) return 0;
    // The sign decides the last case: 2147483648 is refused without a minus.
    if (isSigned && !negative && v > 0x7fffffffull) return 0;
    if (translated) *translated = TRUE;
    // Negated in 64 bits, where 2147483648 has a negative; "-5" returns 0xFFFFFFFB.
    return negative ? static_cast<UINT>(-static_cast<int64_t>(v)) : static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) return FALSE;
    SendMessageW(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    bool found = false;
    // Gaps in the id range are skipped, and a checkId outside the range leaves the whole group
    // unchecked.
    for (int id = firstId; id <= lastId; ++id) {
        HWND item = GetDlgItem(dialog, id);
        if (!item) continue;
        found = true;
        SendMessageW(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return found ? TRUE : FALSE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    std::shared_ptr<gui::DialogState> s = gui::FindDialog(dialog);
    if (!s || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height; with a baseX of 6, 40 units across are 60 pixels.
    rect->left = gui::DialogUnitsToPixels(rect->left, s->baseX, 4);
    rect->right = gui::DialogUnitsToPixels(rect->right, s->baseX, 4);
    rect->top = gui::DialogUnitsToPixels(rect->top, s->baseY, 8);
    rect->bottom = gui::DialogUnitsToPixels(rect->bottom, s->baseY, 8);
    return TRUE;
}

LONG GetDialogBaseUnits() {
    int x = 4, y = 8;
    gui::DialogBaseUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), x, y);
    return MAKELONG(x, y);
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The local shared_ptr keeps the state alive if a handler called below destroys the dialog. It
    // is null for a window without dialog state, hence the tests on s.
    std::shared_ptr<gui::DialogState> s = gui::FindDialog(dialog);
    switch (message) {
        case WM_CLOSE: {
            // Closing a dialog is its Cancel button.
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            // Sent even when there is no Cancel item, with a null lParam. The dialog is not
            // destroyed here; that is left to whoever handles the command.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
            return 0;
        }
        case WM_GETFONT: return s ? reinterpret_cast<LRESULT>(s->font) : 0;
        case DM_GETDEFID: return s ? MAKELRESULT(s->defaultId, DC_HASDEFID) : 0;
        case DM_SETDEFID:
            if (s) s->defaultId = static_cast<int>(wParam);
            return TRUE;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND f = GetFocus();
                // Remembered on deactivation so that FocusTarget can return to the same control at
                // the next activation.
                if (s && f && IsChild(dialog, f)) s->lastFocus = f;
            } else if (HWND target = FocusTarget(dialog, s)) {
                SetFocus(target);
            }
            return 0;
        case WM_SETFOCUS:
            // The dialog window passes the focus on to a control and keeps it only when no target
            // is found.
            if (HWND target = FocusTarget(dialog, s)) SetFocus(target);
            return 0;
        case WM_NEXTDLGCTL: {
            // lParam decides what wParam means: a window handle if nonzero, otherwise a direction,
            // where nonzero goes to the previous tab item.
            HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
            if (target) SetFocus(target);
            return 0;
        }
        case WM_COMMAND: return 0;
        default: return DefWindowProcW(dialog, message, wParam, lParam);
    }
}
