// Dialog windows: the "#32770" class, creation from templates in dialog
// units, the modal loop and EndDialog.
#include "gui/dialog_state.h"

#include "gui/class_registry.h"
#include "gui/menu_tracker.h"
#include "gui/shell_hooks.h"
#include "gui/window.h"

#include <platform/controls.h>
#include <platform/kernel.h>
#include <platform/menus.h>
#include <platform/resource_registry.h>

#include <algorithm>
#include <map>

namespace gui {

namespace {

// The entries are shared pointers because a dialog can go away while its state is in use.
// DialogWindowProc and RunModalDialog hold copies, so erasing an entry does not free the state
// under them.
std::map<HWND, std::shared_ptr<DialogState>>& Dialogs() {
    static std::map<HWND, std::shared_ptr<DialogState>> dialogs;
    return dialogs;
}

// Messages whose answer is the dialog procedure's own return value rather
// than DWL_MSGRESULT.
bool AnswersDirectly(UINT m) {
    return m == WM_INITDIALOG || m == WM_CTLCOLORMSGBOX || m == WM_CTLCOLOREDIT || m == WM_CTLCOLORLISTBOX ||
           m == WM_CTLCOLORBTN || m == WM_CTLCOLORDLG || m == WM_CTLCOLORSCROLLBAR || m == WM_CTLCOLORSTATIC ||
           m == WM_COMPAREITEM || m == WM_VKEYTOITEM || m == WM_CHARTOITEM;
}

// Offers each message to the dialog procedure first and falls back to DefDlgProcW when the
// procedure returns zero or no state is registered yet. Messages sent while CreateWindowExW still
// runs for the dialog take the fallback, since the state is entered after that call returns.
LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<DialogState> s = FindDialog(hwnd);
    if (s && s->proc) {
        // Each message starts with a clean result; an outer message's result
        // survives the messages its handler sends on the way.
        const LONG outer = GetWindowLongW(hwnd, DWL_MSGRESULT);
        SetWindowLongW(hwnd, DWL_MSGRESULT, 0);
        const INT_PTR r = s->proc(hwnd, message, wParam, lParam);
        // The entry is dropped once the procedure has seen WM_NCDESTROY. DWL_MSGRESULT is not
        // restored, as the window is on its way out.
        if (message == WM_NCDESTROY) {
            Dialogs().erase(hwnd);
            return 0;
        }
        // The handler may have destroyed its own window. The window's extra bytes can no longer be
        // read then, so a direct answer is kept and anything else becomes 0.
        if (!IsWindow(hwnd)) return r && AnswersDirectly(message) ? r : 0;
        const LONG result = GetWindowLongW(hwnd, DWL_MSGRESULT);
        // Put back before the result is used or the default runs. If an outer handler stored 5 and
        // then sends another message to the same dialog, the inner call clears the slot, reads its
        // own result and leaves 5 behind.
        SetWindowLongW(hwnd, DWL_MSGRESULT, outer);
        if (r) return AnswersDirectly(message) ? r : result;
    }
    if (message == WM_NCDESTROY) Dialogs().erase(hwnd);
    return DefDlgProcW(hwnd, message, wParam, lParam);
}

// Runs at the start of CreateDialogFromDef, because the class must be known before a dialog window
// can be created from it.
void EnsureDialogClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DialogWindowProc;
    wc.cbWndExtra = 24;  // DWL_MSGRESULT and a pointer-sized DWL_USER
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = u"#32770";
    RegisterClassOnce(wc);
}

// Tests the longer side, so turning the screen does not change the scale: 240 by 320 gives 1, 480
// by 640 gives 2.
int ScaleOfScreen() { return std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) >= 480 ? 2 : 1; }

}  // namespace

// Runs when the last holder lets go, which for a modal dialog can be after its window is gone. The
// stock font is never marked as owned and so is not deleted here.
DialogState::~DialogState() {
    if (ownsFont && font) DeleteObject(font);
}

// An entry whose window record no longer exists is removed during the lookup and reported as null,
// so callers never get the state of a vanished window.
std::shared_ptr<DialogState> FindDialog(HWND hwnd) {
    auto it = Dialogs().find(hwnd);
    if (it == Dialogs().end()) return nullptr;
    if (!FindWindowRecord(hwnd)) {
        Dialogs().erase(it);
        return nullptr;
    }
    return it->second;
}

// The height is negative to ask for character height rather than cell height, and adding 36 before
// dividing by 72 rounds to the nearest pixel. 8 points give (768 + 36) / 72 = 11 at scale 1 and
// (1536 + 36) / 72 = 21 at scale 2.
HFONT CreateDialogFont(WORD pointSize, std::u16string_view face) {
    LOGFONTW lf{};
    // Points at the handheld's 96 dots per inch, twice that at high resolution.
    lf.lfHeight = -((pointSize * 96 * ScaleOfScreen() + 36) / 72);
    lf.lfWeight = FW_NORMAL;
    // Longer face names are cut. The last element stays zero from the initialisation and ends the
    // string.
    const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
    std::copy_n(face.data(), n, lf.lfFaceName);
    return CreateFontIndirectW(&lf);
}

void DialogBaseUnits(HFONT font, int& baseX, int& baseY) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    static const char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    GetTextExtentPoint32W(dc, kAlphabet, 52, &size);
    // The font must be out of the device context before it can be deleted, and its owner may
    // delete it later.
    SelectObject(dc, old);
    DeleteDC(dc);
    // The width of 52 letters divided by 26 is twice the average, and adding 1 before halving
    // rounds it. A width of 338 gives 13, then 14 / 2 = 7. The floor of 1 keeps later conversions
    // from collapsing to zero.
    baseX = std::max(1, static_cast<int>((size.cx / 26 + 1) / 2));
    baseY = std::max(1, static_cast<int>(tm.tmHeight));
}

// Works on a copy of the child list, so sorting leaves the window's own order alone. A child
// without a record counts as sequence 0 and sorts to the front.
std::vector<HWND> DialogControls(HWND dialog) {
    std::vector<HWND> out;
    const Window* w = FindWindowRecord(dialog);
    if (!w) return out;
    out = w->children;
    std::sort(out.begin(), out.end(), [](HWND a, HWND b) {
        const Window* wa = FindWindowRecord(a);
        const Window* wb = FindWindowRecord(b);
        return (wa ? wa->createdSeq : 0) < (wb ? wb->createdSeq : 0);
    });
    return out;
}

std::optional<DialogDef> LoadDialogDef(LPCWSTR name) {
    // Tested first because a null pointer would also pass IS_INTRESOURCE, as number 0.
    if (!name) return std::nullopt;
    if (!IS_INTRESOURCE(name)) return std::nullopt;  // resources here are numbered
    const auto bytes =
        platform::FindRegisteredResource(RT_DIALOG, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
    if (!bytes) return std::nullopt;
    return ParseDialogTemplate(*bytes);
}

// Builds the dialog hidden, then lets the procedure initialise it, shows it, sets the focus and
// runs the created hook. Sending messages, showing and focusing all run handlers that may destroy
// the dialog, so IsWindow is asked again after such steps and null is returned if it is gone.
HWND CreateDialogFromDef(const DialogDef& def, HWND owner, DLGPROC proc, LPARAM param, bool modal) {
    EnsureDialogClass();
    RunClassRegistrars();
    // Every item's class must exist before anything is created.
    for (const DialogItemDef& it : def.items) {
        WNDCLASSW wc;
        if (!GetClassInfoW(nullptr, it.className.c_str(), &wc)) {
            SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
            return nullptr;
        }
    }
    auto state = std::make_shared<DialogState>();
    state->proc = proc;
    state->modal = modal;
    if (def.style & DS_SETFONT) {
        state->font = CreateDialogFont(def.pointSize, def.face);
        state->ownsFont = state->font != nullptr;
    }
    // Covers both a template without a font and a font that could not be created. The base units
    // below need some font to measure.
    if (!state->font) state->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    DialogBaseUnits(state->font, state->baseX, state->baseY);

    const bool child = (def.style & WS_CHILD) != 0;
    RECT r{def.x, def.y, def.x + def.cx, def.y + def.cy};
    // The edges are converted, not the size, so the width is the difference of two rounded values.
    // With baseX 6, x 1 and cx 1 the edges are 2 and 3, a width of 1, though cx alone would
    // convert to 2.
    r.left = DialogUnitsToPixels(r.left, state->baseX, 4);
    r.right = DialogUnitsToPixels(r.right, state->baseX, 4);
    r.top = DialogUnitsToPixels(r.top, state->baseY, 8);
    r.bottom = DialogUnitsToPixels(r.bottom, state->baseY, 8);
    // The frame is added on both sides, so it does not eat into the area the template asked for.
    const int border = (def.style & (WS_BORDER | WS_DLGFRAME)) ? 1 : 0;
    int width = r.right - r.left + 2 * border;
    int height = r.bottom - r.top + 2 * border;
    int x = r.left, y = r.top;
    HWND parent = owner;
    if (!child) {
        if (owner) {
            // A dialog's top-level owner; positions count from its client area.
            while (GetParent(owner) && (GetWindowLongW(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
            if (!(def.style & DS_ABSALIGN)) {
                POINT origin{0, 0};
                ClientToScreen(owner, &origin);
                x += origin.x;
                y += origin.y;
            }
        }
        parent = owner;
        // Centring replaces the position worked out above, owner offset included. A dialog 200
        // wide on a screen 240 wide starts at 20.
        if (def.style & DS_CENTER) {
            x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
            y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
        }
    }
    // WS_VISIBLE is held back so the dialog does not appear before its controls exist and
    // WM_INITDIALOG has been handled.
    DWORD style = (def.style & ~WS_VISIBLE) | (child ? 0 : WS_POPUP);
    HWND dlg = CreateWindowExW(def.exStyle, u"#32770", def.title.c_str(), style, x, y, width, height, parent, nullptr,
                               nullptr, nullptr);
    if (!dlg) return nullptr;
    // From here on messages reach the dialog procedure. This comes before the controls are
    // created, so the procedure can receive what they send to their parent.
    Dialogs()[dlg] = state;
    SetWindowLongW(dlg, DWL_MSGRESULT, 0);

    for (const DialogItemDef& it : def.items) {
        const int ix = DialogUnitsToPixels(it.x, state->baseX, 4), iy = DialogUnitsToPixels(it.y, state->baseY, 8);
        const int icx = DialogUnitsToPixels(it.cx, state->baseX, 4), icy = DialogUnitsToPixels(it.cy, state->baseY, 8);
        HWND c = CreateWindowExW(it.exStyle, it.className.c_str(), it.text.c_str(), it.style | WS_CHILD, ix, iy, icx,
                                 icy, dlg, reinterpret_cast<HMENU>(static_cast<uintptr_t>(it.id)), nullptr, nullptr);
        if (!c) {
            // Saved before DestroyWindow, because handlers run by the destruction may overwrite
            // the last error.
            const DWORD error = GetLastError();
            DestroyWindow(dlg);
            SetLastError(error ? error : ERROR_CLASS_DOES_NOT_EXIST);
            return nullptr;
        }
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    }
    HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    // A nonzero answer asks for the default focus, and zero means the procedure has dealt with the
    // focus itself.
    const LRESULT focusDefault = SendMessageW(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(dlg)) return nullptr;
    // A modal dialog is shown even without WS_VISIBLE, since the loop would otherwise wait on an
    // invisible window. One that called EndDialog during WM_INITDIALOG is never shown.
    if ((def.style & WS_VISIBLE || modal) && !state->ended) ShowWindow(dlg, SW_SHOW);
    if (!IsWindow(dlg)) return nullptr;
    if (focusDefault && !child) {
        // Looked up again because WM_INITDIALOG may have disabled, hidden or added controls.
        first = GetNextDlgTabItem(dlg, nullptr, FALSE);
        if (first && GetFocus() != first) SetFocus(first);
    }
    if (!IsWindow(dlg)) return nullptr;
    RunDialogCreatedHook(dlg);
    return IsWindow(dlg) ? dlg : nullptr;
}

// Returns the value given to EndDialog, or 0 when the loop stops because of a quit message or
// because the window was destroyed. The local copy of the state keeps the result readable after
// destruction. If EndDialog was already called during creation, the loop body does not run at all.
INT_PTR RunModalDialog(HWND dialog, HWND owner) {
    std::shared_ptr<DialogState> s = FindDialog(dialog);
    if (!s) return -1;
    HWND top = owner;
    while (top && GetParent(top) && (GetWindowLongW(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
    // An owner that was already disabled stays so afterwards. With nested dialogs, the inner one
    // thus does not enable a window that the outer one disabled.
    const bool disableOwner = top && IsWindowEnabled(top);
    if (disableOwner) EnableWindow(top, FALSE);
    MSG m;
    while (!s->ended && IsWindow(dialog)) {
        if (!GetMessageW(&m, nullptr, 0, 0)) {
            // The quit request belongs to the outer loop.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (!IsDialogMessageW(dialog, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // Enabled before the dialog is destroyed: SetFocus refuses a window that is disabled or has a
    // disabled ancestor, so the owner could not take the focus back otherwise.
    if (disableOwner && IsWindow(top)) EnableWindow(top, TRUE);
    const INT_PTR result = s->ended ? s->result : 0;
    if (IsWindow(dialog)) DestroyWindow(dialog);
    if (top && IsWindow(top) && IsWindowVisible(top)) SetActiveWindow(top);
    return result;
}

}  // namespace gui

// Blocks until the dialog ends. A missing template and a failed creation both give -1, so a
// procedure that passes -1 to EndDialog cannot be told apart by the return value.
INT_PTR DialogBoxParamW(HINSTANCE, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    const auto def = gui::LoadDialogDef(templateName);
    if (!def) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return -1;
    }
    HWND dlg = gui::CreateDialogFromDef(*def, owner, proc, param, true);
    if (!dlg) return -1;
    return gui::RunModalDialog(dlg, owner);
}

// Returns with the dialog still open. Its messages come through the caller's own loop, and the
// caller destroys it.
HWND CreateDialogParamW(HINSTANCE, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    const auto def = gui::LoadDialogDef(templateName);
    if (!def) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return gui::CreateDialogFromDef(*def, owner, proc, param, false);
}

// Marks the dialog as ended without destroying it, so the calling handler can finish on a live
// window. RunModalDialog destroys a modal one when its loop notices the flag.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    std::shared_ptr<gui::DialogState> s = gui::FindDialog(dialog);
    if (!s) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    s->ended = true;
    s->result = result;
    // A popup menu tracking for this dialog ends with it.
    if (gui::MenuTracking* t = gui::ActiveMenuTracking()) {
        if (t->owner && (t->owner == dialog || IsChild(dialog, t->owner))) EndMenu();
    }
    // A modeless dialog stays as it is. A modal one is hidden at once, and the posted message lets
    // a waiting GetMessageW return so that the loop tests the flag again.
    if (s->modal) {
        ShowWindow(dialog, SW_HIDE);
        PostMessageW(nullptr, WM_NULL, 0, 0);  // wakes the modal loop
    }
    return TRUE;
}
