/*
 * Routes a dialog page's messages to its page object and wraps the control calls the pages share.
 * WM_INITDIALOG takes the object from the sheet record's lParam, keeps it in the window's user
 * data and calls Show; later messages find it there until WM_DESTROY clears it. Messages outside
 * that span find no object and are left to the dialog.
 */
#include "dialogs/options/options_page.h"

#include "ui/open_help.h"
#include "ui/property_sheet_show.h"

#include <algorithm>
#include <vector>

INT_PTR OptionsPage_c::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* record = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        auto* page = record ? reinterpret_cast<OptionsPage_c*>(record->lParam) : nullptr;
        if (!page) return TRUE;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
        // Set before Show, because the control helpers it uses work on window_.
        page->window_ = hwnd;
        page->Show();
        return TRUE;
    }
    auto* page = reinterpret_cast<OptionsPage_c*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!page) return FALSE;
    // Help is answered ahead of the routing, so the page's handlers do not see those messages.
    if (AnswerSheetHelp(message, lParam, help_anchor::kOptions)) return TRUE;
    switch (message) {
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (!header) return FALSE;
            if (header->code == PSN_APPLY) {
                page->Apply();
                // The procedure's return value only says that the message was handled; the answer
                // to the notification itself travels in DWL_MSGRESULT.
                SetWindowLongPtrW(hwnd, DWL_MSGRESULT, PSNRET_NOERROR);
                return TRUE;
            }
            if (header->code == PSN_RESET) {
                page->Revert();
                return TRUE;
            }
            return page->OnMessage(message, wParam, lParam) ? TRUE : FALSE;
        }
        case WM_COMMAND: page->OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return TRUE;
        case WM_PAINT: return page->OnPaint() ? TRUE : FALSE;
        case WM_SIZE: page->OnSize(); return FALSE;
        case WM_SETTINGCHANGE:
            // WM_SETTINGCHANGE announces many kinds of change; only the input panel's is passed
            // on.
            if (wParam == SPI_SETSIPINFO) page->OnInputPanelChange();
            return FALSE;
        case WM_DESTROY:
            page->window_ = nullptr;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            return FALSE;
        default: return page->OnMessage(message, wParam, lParam) ? TRUE : FALSE;
    }
}

std::u16string OptionsPage_c::Text(int id, int limit) const {
    // One unit more than the limit holds the terminator: a limit of 254 gives a buffer of 255, and
    // the returned length does not count the null.
    std::vector<WCHAR> buffer(static_cast<size_t>(limit) + 1, 0);
    const int n = GetDlgItemTextW(window_, id, buffer.data(), limit + 1);
    return std::u16string(buffer.data(), static_cast<size_t>(std::clamp(n, 0, limit)));
}

int OptionsPage_c::Number(int id) const {
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(window_, id, &ok, FALSE);
    return ok ? static_cast<int>(value) : 0;
}

void OptionsPage_c::SetNumber(int fieldId, int upDownId, int low, int high, int value) const {
    // The range belongs to the arrows alone; the value is written to the field as given.
    SendDlgItemMessageW(window_, upDownId, UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
    SetDlgItemInt(window_, fieldId, static_cast<UINT>(value), FALSE);
}

void OptionsPage_c::FillList(int id, std::initializer_list<std::u16string_view> items, int selected) const {
    HWND list = Item(id);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (std::u16string_view item : items) {
        // CB_ADDSTRING needs a null-terminated string, which a string_view does not promise, hence
        // the copy.
        const std::u16string text(item);
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int OptionsPage_c::Selection(int id) const {
    // The result is a zero-based position, or CB_ERR (-1) when nothing is selected.
    return static_cast<int>(SendDlgItemMessageW(window_, id, CB_GETCURSEL, 0, 0));
}
