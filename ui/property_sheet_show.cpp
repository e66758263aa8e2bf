#include "ui/property_sheet_show.h"

#include "resources/program_resources.h"
#include "ui/full_screen_dialog.h"
#include "ui/open_help.h"

#include <vector>

namespace {

int SheetCallback(HWND sheet, UINT message, LPARAM) {
    switch (message) {
        // The bar needs the sheet's window as its parent, and that window exists only once
        // PropertySheetW has begun.
        case PSCB_INITIALIZED: {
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

INT_PTR ShowPropertySheet(HWND owner, std::span<const SheetPage> pages, UINT startPage, LPCWSTR caption) {
    ShowTaskBarForDialog();
    std::vector<PROPSHEETPAGEW> sheetPages;
    sheetPages.reserve(pages.size());
    for (const SheetPage& p : pages) {
        PROPSHEETPAGEW page{};
        page.dwSize = sizeof page;
        page.dwFlags = PSP_USETITLE;
        page.pszTemplate = MAKEINTRESOURCEW(p.templateId);
        page.pszTitle = p.title;
        page.pfnDlgProc = p.proc;
        page.lParam = p.param;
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
    return PropertySheetW(&header);
}

bool AnswerSheetHelp(UINT message, LPARAM lParam, std::u16string_view anchor) {
    if (message != WM_NOTIFY || !lParam) return false;
    if (reinterpret_cast<const NMHDR*>(lParam)->code != PSN_HELP) return false;
    OpenHelp(anchor);
    return true;
}
