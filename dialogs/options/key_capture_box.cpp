/*
 * Runs a modal dialog whose result is a key code. The text control is subclassed so that its key
 * messages reach the dialog procedure, which ends the dialog when a key is released whose press it
 * saw. Buttons registered as hot keys end it through WM_HOTKEY instead. The state is a Capture on
 * CaptureKey's stack, reachable through the dialog's user data from WM_INITDIALOG until
 * WM_DESTROY.
 */
#include "dialogs/options/key_capture_box.h"

#include "resources/options_templates.h"

#include <platform/api.h>

#include <set>

namespace {

constexpr UINT kFirstButton = 193;
constexpr UINT kLastButton = 207;

struct Capture {
    HWND box = nullptr;
    WNDPROC textProc = nullptr;
    // Keys that went down while the box was up; only their release counts.
    std::set<WPARAM> pressed;
};

Capture* CaptureOf(HWND box) { return reinterpret_cast<Capture*>(GetWindowLongPtrW(box, GWLP_USERDATA)); }

// The text control holds the focus and wants every key, so the dialog's
// keyboard interface neither moves the focus on an arrow nor closes the box
// on Enter or Escape; it hands the keys to the box.
LRESULT TextProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND box = GetParent(hwnd);
    Capture* c = CaptureOf(box);
    // Without a Capture the control's own procedure is unknown, so the default one answers.
    if (!c) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
        case WM_KEYUP: return SendMessageW(box, message, wParam, lParam);
        default: return CallWindowProcW(c->textProc, hwnd, message, wParam, lParam);
    }
}

void TakeButtons(HWND box) {
    HMODULE library = LoadLibraryW(u"coredll.dll");
    const auto release =
        library ? reinterpret_cast<UnregisterFunc1Proc>(GetProcAddressW(library, u"UnregisterFunc1")) : nullptr;
    for (UINT key = kFirstButton; key <= kLastButton; ++key) {
        // RegisterHotKey fails for a combination that is already registered, so an existing
        // registration is dropped first; when the function could not be found, this step is
        // skipped.
        if (release) release(MOD_WIN, key);
        // The key code doubles as the hot key id, so WM_HOTKEY's wParam is already the result:
        // button 193 arrives as 193.
        RegisterHotKey(box, static_cast<int>(key), MOD_WIN, key);
    }
    if (library) FreeLibrary(library);
}

void GiveBackButtons(HWND box) {
    for (UINT key = kFirstButton; key <= kLastButton; ++key) UnregisterHotKey(box, static_cast<int>(key));
}

INT_PTR BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* c = reinterpret_cast<Capture*>(lParam);
            c->box = box;
            // Stored before the text control is subclassed, because TextProc looks the Capture up
            // here for its messages.
            SetWindowLongPtrW(box, GWLP_USERDATA, lParam);
            HWND text = GetDlgItem(box, kKeyCaptureText);
            SetWindowTextW(text, u"Press the desired\nbutton...");
            c->textProc =
                reinterpret_cast<WNDPROC>(SetWindowLongPtrW(text, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TextProc)));
            TakeButtons(box);
            SetFocus(text);
            // FALSE keeps the focus just set; TRUE would let the dialog manager choose the
            // control.
            return FALSE;
        }
        case WM_KEYDOWN:
            if (Capture* c = CaptureOf(box)) c->pressed.insert(wParam);
            return TRUE;
        case WM_KEYUP: {
            Capture* c = CaptureOf(box);
            // A release with no recorded press belongs to a key held since before the box opened,
            // so it does not end the dialog.
            if (c && c->pressed.count(wParam)) EndDialog(box, static_cast<INT_PTR>(wParam));
            return TRUE;
        }
        case WM_HOTKEY: EndDialog(box, static_cast<INT_PTR>(wParam)); return TRUE;
        // Enter and Escape are keys to capture here, never answers.
        case WM_COMMAND: return TRUE;
        case WM_DESTROY: {
            // The dialog gets WM_DESTROY before its children are destroyed, so the text control
            // still exists and can take its own procedure back before the Capture is unlinked.
            GiveBackButtons(box);
            Capture* c = CaptureOf(box);
            HWND text = GetDlgItem(box, kKeyCaptureText);
            if (c && c->textProc && text)
                SetWindowLongPtrW(text, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(c->textProc));
            SetWindowLongPtrW(box, GWLP_USERDATA, 0);
            return FALSE;
        }
        default: return FALSE;
    }
}

}  // namespace

int CaptureKey(HWND owner) {
    Capture capture;
    const INT_PTR key = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kKeyCaptureBox), owner, &BoxProc,
                                        reinterpret_cast<LPARAM>(&capture));
    // DialogBoxParamW reports failure as 0 or -1, and both become 0 here.
    return key > 0 ? static_cast<int>(key) : 0;
}
