#include "dialogs/options/buttons_page.h"

#include "resources/options_templates.h"
#include "resources/program_resources.h"
#include "settings/button_table.h"
#include "settings/setting_changes.h"
#include "ui/dialog_frame.h"
#include "ui/message_box.h"

#include <platform/api.h>

#include <set>
#include <string>

namespace {

using namespace buttons_page;

// The application buttons: the keys the key-capture box takes from the
// shell while it is up, and the keys the page names "Button n".
constexpr UINT kFirstButton = VK_APP1;
constexpr UINT kLastButton = 207;

std::u16string Decimal(int32_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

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
        if (release) release(MOD_WIN, key);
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
            SetWindowLongPtrW(box, GWLP_USERDATA, lParam);
            HWND text = GetDlgItem(box, kKeyCaptureText);
            SetWindowTextW(text, u"Press the desired\nbutton...");
            c->textProc =
                reinterpret_cast<WNDPROC>(SetWindowLongPtrW(text, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TextProc)));
            TakeButtons(box);
            SetFocus(text);
            return FALSE;
        }
        case WM_KEYDOWN:
            if (Capture* c = CaptureOf(box)) c->pressed.insert(wParam);
            return TRUE;
        case WM_KEYUP: {
            Capture* c = CaptureOf(box);
            if (c && c->pressed.count(wParam)) EndDialog(box, static_cast<INT_PTR>(wParam));
            return TRUE;
        }
        case WM_HOTKEY: EndDialog(box, static_cast<INT_PTR>(wParam)); return TRUE;
        // Enter and Escape are keys to capture here, never answers.
        case WM_COMMAND: return TRUE;
        case WM_DESTROY: {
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

std::u16string KeyName(int32_t code) {
    switch (code) {
        case VK_UP: return u"Up";
        case VK_DOWN: return u"Down";
        case VK_LEFT: return u"Left";
        case VK_RIGHT: return u"Right";
        case VK_RETURN: return u"Action";
        default: break;
    }
    if (code >= static_cast<int32_t>(kFirstButton) && code <= static_cast<int32_t>(kLastButton))
        return u"Button " + Decimal(code - static_cast<int32_t>(kFirstButton) + 1);
    return code > 0 ? Decimal(code) : std::u16string();
}

int CaptureKey(HWND owner) {
    Capture capture;
    const INT_PTR key = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kKeyCaptureBox), owner, &BoxProc,
                                        reinterpret_cast<LPARAM>(&capture));
    return key > 0 ? static_cast<int>(key) : 0;
}

ButtonsPage_c::ButtonsPage_c() : PropertyPage_c(help_anchor::kOptions) {}

void ButtonsPage_c::Show() {
    SetBoldDialogFont(Window(), kTitle);
    HWND list = Item(kList);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNW c{};
        c.mask = LVCF_WIDTH;
        // A provisional width; PlaceControls sets the real 80 and 20 percent once the layout is
        // ready.
        c.cx = 10;
        ListView_InsertColumn(list, column, &c);
    }
    int row = 0;
    for (const ButtonAction& action : ButtonActions()) {
        const std::u16string name(action.name);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<LPWSTR>(name.c_str());
        ListView_InsertItem(list, &item);
        ShowCode(row++);
    }
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    layout_.Init(Window(), list);
    layout_.Anchor(Item(kAssign));
    layout_.Anchor(Item(kClear));
    PlaceControls();
}

void ButtonsPage_c::PlaceControls() const {
    layout_.Place();
    HWND list = Item(kList);
    ListView_SetColumnWidth(list, 0, ColumnWidth(0.8));
    ListView_SetColumnWidth(list, 1, ColumnWidth(0.2));
}

void ButtonsPage_c::OnSize() {
    // A size message can come before the list exists.
    if (Item(kList)) PlaceControls();
}

void ButtonsPage_c::OnInputPanelChange() {
    // The vertical scroll bar style is removed before the controls are placed.
    SetWindowLongW(Window(), GWL_STYLE, GetWindowLongW(Window(), GWL_STYLE) & ~static_cast<LONG>(WS_VSCROLL));
    PlaceControls();
}

void ButtonsPage_c::OnCommand(int id, int code, HWND) {
    if (code != BN_CLICKED) return;
    if (id == kAssign) Assign();
    if (id == kClear) Clear();
}

int ButtonsPage_c::SelectedRow() const { return ListView_GetNextItem(Item(kList), -1, LVNI_SELECTED); }

void ButtonsPage_c::ShowCode(int row) const {
    const std::u16string text = KeyName(*ButtonActions()[static_cast<size_t>(row)].code);
    ListView_SetItemText(Item(kList), row, 1, text.c_str());
}

void ButtonsPage_c::Assign() {
    const int row = SelectedRow();
    if (row < 0) return;
    const int key = CaptureKey(Window());
    if (key <= 0) return;
    const auto actions = ButtonActions();
    for (size_t i = 0; i < actions.size(); ++i) {
        if (static_cast<int>(i) == row || *actions[i].code != key) continue;
        const std::u16string text =
            u"This key is already assigned to:\n<" + std::u16string(actions[i].name) + u">\nDo you wish to proceed?";
        if (ShowMessageBox(Window(), u"Warning", text, kMessageBoxYesNo) != IDYES) return;
        WriteSetting(*actions[i].code, 0);
        ShowCode(static_cast<int>(i));
    }
    WriteSetting(*actions[static_cast<size_t>(row)].code, key);
    ShowCode(row);
}

void ButtonsPage_c::Clear() {
    const int row = SelectedRow();
    if (row < 0) return;
    WriteSetting(*ButtonActions()[static_cast<size_t>(row)].code, 0);
    ShowCode(row);
}
