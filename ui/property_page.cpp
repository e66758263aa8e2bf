/*
 * Runs property sheets whose pages are C++ objects. ShowPropertySheet puts each object's pointer
 * in its page record; the one dialog procedure stores that pointer with the window at
 * WM_INITDIALOG and from then on turns messages into calls on the object. Apply and Revert run
 * inside a SettingsBatch_c, and another one spans the whole sheet. The remaining methods read and
 * fill controls through window_, so they need an open page. The page objects must outlive the
 * sheet.
 */
#include "ui/property_page.h"

#include "resources/program_resources.h"
#include "settings/setting_changes.h"
#include "ui/dialog_frame.h"

#include <algorithm>
#include <vector>

namespace {

bool IsNotification(UINT message, LPARAM lParam, UINT code) {
    return message == WM_NOTIFY && lParam && reinterpret_cast<const NMHDR*>(lParam)->code == code;
}

int SheetCallback(HWND sheet, UINT message, LPARAM) {
    switch (message) {
        case PSCB_INITIALIZED: {
            // The sheet's window exists by now, so it can be the menu bar's parent.
            SHMENUBARINFO mb{};
            mb.cbSize = sizeof mb;
            mb.hwndParent = sheet;
            mb.nToolBarId = kMenuBarOkCancel;
            SHCreateMenuBar(&mb);
            return 0;
        }
        case PSCB_GETVERSION: return COMCTL32_VERSION;
        default: return 0;
    }
}

}  // namespace

INT_PTR PropertyPage_c::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* record = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        auto* page = record ? reinterpret_cast<PropertyPage_c*>(record->lParam) : nullptr;
        if (!page) return TRUE;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
        // Set before Show, so that Show can already reach the controls.
        page->window_ = hwnd;
        page->Show();
        return TRUE;
    }
    auto* page = reinterpret_cast<PropertyPage_c*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!page) return FALSE;
    if (IsNotification(message, lParam, PSN_HELP)) {
        OpenHelp(page->helpAnchor_);
        return TRUE;
    }
    if (IsNotification(message, lParam, PSN_APPLY)) {
        {
            SettingsBatch_c batch;
            page->Apply();
        }
        // The return value only says that the message was handled; the sheet reads the answer from
        // DWL_MSGRESULT. PSNRET_NOERROR is given whatever Apply did, so Apply cannot keep the
        // sheet open.
        SetWindowLongPtrW(hwnd, DWL_MSGRESULT, PSNRET_NOERROR);
        return TRUE;
    }
    if (IsNotification(message, lParam, PSN_RESET)) {
        SettingsBatch_c batch;
        page->Revert();
        return TRUE;
    }
    switch (message) {
        case WM_COMMAND: page->OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return TRUE;
        case WM_PAINT: return page->OnPaint() ? TRUE : FALSE;
        case WM_SIZE: page->OnSize(); return FALSE;
        case WM_SETTINGCHANGE:
            if (wParam == SPI_SETSIPINFO) page->OnInputPanelChange();
            return FALSE;
        case WM_DESTROY:
            // OnDestroy runs while window_ is still set; clearing the stored pointer afterwards
            // keeps later messages away from the object.
            page->OnDestroy();
            page->window_ = nullptr;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            return FALSE;
        default: return page->OnMessage(message, wParam, lParam) ? TRUE : FALSE;
    }
}

// One extra place holds the terminating null: limit 3 with abcdef in the field reads abc. `limit`
// must not be negative.
std::u16string PropertyPage_c::Text(int id, int limit) const {
    std::vector<WCHAR> buffer(static_cast<size_t>(limit) + 1, 0);
    const int n = GetDlgItemTextW(window_, id, buffer.data(), limit + 1);
    return std::u16string(buffer.data(), static_cast<size_t>(std::clamp(n, 0, limit)));
}

// Text that cannot be read as a number, such as an empty field, gives 0, which the caller cannot
// tell from a real 0.
int PropertyPage_c::Number(int id) const {
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(window_, id, &ok, FALSE);
    return ok ? static_cast<int>(value) : 0;
}

// The range goes to the up-down control, while `value` is written to the field as it is, in
// unsigned digits; keeping it within the range is up to the caller.
void PropertyPage_c::SetNumber(int fieldId, int upDownId, const IntRange& range, int value) const {
    SendDlgItemMessageW(window_, upDownId, UDM_SETRANGE32, static_cast<WPARAM>(range.lowest),
                        static_cast<LPARAM>(range.highest));
    SetDlgItemInt(window_, fieldId, static_cast<UINT>(value), FALSE);
}

void PropertyPage_c::FillList(int id, std::initializer_list<std::u16string_view> items, int selected) const {
    HWND list = Item(id);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (std::u16string_view item : items) {
        const std::u16string text(item);
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // `selected` counts from zero; -1 leaves nothing selected.
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// Gives CB_ERR (-1) when nothing is selected.
int PropertyPage_c::Selection(int id) const {
    return static_cast<int>(SendDlgItemMessageW(window_, id, CB_GETCURSEL, 0, 0));
}

INT_PTR ShowPropertySheet(HWND owner, std::span<const SheetPage> pages, UINT startPage, LPCWSTR caption) {
    ShowTaskBarForDialog();
    // PropertySheetW reads this array through ppsp, so it has to stay alive until the modal call
    // below returns.
    std::vector<PROPSHEETPAGEW> sheetPages;
    sheetPages.reserve(pages.size());
    for (const SheetPage& p : pages) {
        PROPSHEETPAGEW page{};
        page.dwSize = sizeof page;
        page.dwFlags = PSP_USETITLE;
        page.pszTemplate = MAKEINTRESOURCEW(p.templateId);
        page.pszTitle = p.title;
        page.pfnDlgProc = &PropertyPage_c::Procedure;
        page.lParam = reinterpret_cast<LPARAM>(p.page);
        sheetPages.push_back(page);
    }
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_MAXIMIZE;
    header.hwndParent = owner;
    header.pszCaption = caption;
    header.nPages = static_cast<UINT>(sheetPages.size());
    header.nStartPage = startPage;
    header.ppsp = sheetPages.data();
    header.pfnCallback = &SheetCallback;
    // What the pages write outside their Apply and Revert (a key assigned,
    // a box that only remembers its state) is applied once the sheet is gone.
    SettingsBatch_c whileOpen;
    return PropertySheetW(&header);
}
