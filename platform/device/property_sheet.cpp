// Property sheets: a dialog holding one page at a time, tabs at the bottom
// as on the handheld, pages created when first shown, and the sheet's
// notifications (set active, kill active, apply, reset, help).
#include "device/shell_classes.h"
#include "device/shell_layout.h"

#include "gui/dialog_state.h"

#include <platform/kernel.h>
#include <platform/state_dump.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace device {

namespace {

// Runs a modal property sheet. PropertySheetW loads every page template into a Sheet on its own
// stack, creates the frame dialog, shows the start page and enters the modal loop. SheetProc finds
// that Sheet again through the Sheets() map and passes taps, commands and PSM_ messages on to
// ShowPage, Apply and Cancel. These ask the pages by WM_NOTIFY before they switch or close. Page
// windows receive pointers into the pages vector, so it must not grow or move once the first page
// exists.
struct Page {
    PROPSHEETPAGEW info{};
    std::u16string title;
    gui::DialogDef def;
    HWND hwnd = nullptr;
    RECT tab{};
};

// A current of -1 means that no page is shown. The header is a shallow copy, so its strings and
// page array still belong to the caller.
struct Sheet {
    PROPSHEETHEADERW header{};
    std::vector<Page> pages;
    int current = -1;
    HWND hwnd = nullptr;
};

// The map doesn't own the sheets. An entry lives from WM_INITDIALOG to WM_DESTROY and must not
// outlast the PropertySheetW call that holds the Sheet.
std::map<HWND, Sheet*>& Sheets() {
    static std::map<HWND, Sheet*> sheets;
    return sheets;
}

int TabHeight() { return 20 * Scale(); }

LRESULT Notify(Sheet& s, int page, UINT code) {
    HWND p = s.pages[static_cast<size_t>(page)].hwnd;
    // A page that was never created can't object: 0 reads as consent in the callers.
    if (!p) return 0;
    PSHNOTIFY n{};
    n.hdr.hwndFrom = s.hwnd;
    n.hdr.idFrom = 0;
    n.hdr.code = code;
    return SendMessageW(p, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

RECT PageArea(HWND sheet) {
    RECT c;
    GetClientRect(sheet, &c);
    // The clamp keeps the height from going negative when the client area is shorter than the
    // tabs.
    c.bottom = std::max(c.top, c.bottom - TabHeight());
    return c;
}

void LayoutTabs(Sheet& s) {
    RECT c;
    GetClientRect(s.hwnd, &c);
    // This DC serves only for measuring; it needs the same font as PaintTabs, or the titles would
    // not fit. At scale 1 a title 40 wide gives a tab from 2 to 54, and the next one starts at 54.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int x = 2 * Scale();
    for (Page& p : s.pages) {
        SIZE t{};
        GetTextExtentPoint32W(dc, p.title.c_str(), static_cast<int>(p.title.size()), &t);
        const int w = t.cx + 12 * Scale();
        p.tab = RECT{x, c.bottom - TabHeight(), x + w, c.bottom};
        x += w;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
}

bool CreatePage(Sheet& s, int index) {
    Page& p = s.pages[static_cast<size_t>(index)];
    if (p.hwnd) return true;
    gui::DialogDef def = p.def;
    // The page must sit inside the sheet, so the popup and frame styles go and WS_CHILD comes in.
    // Without WS_VISIBLE the page can prepare itself in PSN_SETACTIVE before ShowPage reveals it.
    // DS_CONTROL lets the keyboard move through its controls as part of the sheet.
    def.style = (def.style & ~(WS_POPUP | WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_VISIBLE | DS_CENTER)) | WS_CHILD |
                DS_CONTROL;
    def.x = def.y = 0;
    p.hwnd = gui::CreateDialogFromDef(def, s.hwnd, p.info.pfnDlgProc, reinterpret_cast<LPARAM>(&p.info), false);
    if (!p.hwnd) return false;
    const RECT a = PageArea(s.hwnd);
    MoveWindow(p.hwnd, a.left, a.top, a.right - a.left, a.bottom - a.top, FALSE);
    return true;
}

// Returns true only if the page really changed; a bad index, the current page, a refusal or a
// failed creation gives false.
bool ShowPage(Sheet& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.pages.size()) || index == s.current) return false;
    if (s.current >= 0) {
        if (Notify(s, s.current, PSN_KILLACTIVE)) return false;  // the page keeps the focus
        ShowWindow(s.pages[static_cast<size_t>(s.current)].hwnd, SW_HIDE);
    }
    if (!CreatePage(s, index)) return false;
    // Set before PSN_SETACTIVE, so a page that asks for the current page in its handler gets
    // itself.
    s.current = index;
    HWND p = s.pages[static_cast<size_t>(index)].hwnd;
    Notify(s, index, PSN_SETACTIVE);
    // The handler may have destroyed the window.
    if (IsWindow(p)) {
        ShowWindow(p, SW_SHOW);
        if (HWND first = GetNextDlgTabItem(p, nullptr, FALSE)) SetFocus(first);
    }
    InvalidateRect(s.hwnd, nullptr, TRUE);
    return true;
}

// The current page validates first through PSN_KILLACTIVE, where nonzero means no. Then the
// created pages get PSN_APPLY in index order, and the first refusal stops the round and keeps the
// sheet open.
void Apply(Sheet& s) {
    if (s.current >= 0 && Notify(s, s.current, PSN_KILLACTIVE)) return;
    for (size_t i = 0; i < s.pages.size(); ++i) {
        if (!s.pages[i].hwnd) continue;
        const LRESULT r = Notify(s, static_cast<int>(i), PSN_APPLY);
        if (r == PSNRET_INVALID || r == PSNRET_INVALID_NOCHANGEPAGE) {
            if (r == PSNRET_INVALID && static_cast<int>(i) != s.current) {
                // With current cleared, ShowPage sends no second PSN_KILLACTIVE to the old page,
                // which already agreed above. It also skips hiding that page, so this has to be
                // done here. If page 0 is current and page 2 refuses, 0 is hidden and 2 comes up.
                const int was = s.current;
                s.current = -1;  // switch without asking the page that just refused
                if (was >= 0) ShowWindow(s.pages[static_cast<size_t>(was)].hwnd, SW_HIDE);
                ShowPage(s, static_cast<int>(i));
            }
            return;
        }
    }
    EndDialog(s.hwnd, 1);
}

// Only the current page can veto, by a nonzero answer to PSN_QUERYCANCEL; after that every created
// page is told to reset.
void Cancel(Sheet& s) {
    if (s.current >= 0 && Notify(s, s.current, PSN_QUERYCANCEL)) return;
    for (size_t i = 0; i < s.pages.size(); ++i) {
        if (s.pages[i].hwnd) Notify(s, static_cast<int>(i), PSN_RESET);
    }
    EndDialog(s.hwnd, 0);
}

void PaintTabs(Sheet& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(s.hwnd, &ps);
    RECT c;
    GetClientRect(s.hwnd, &c);
    RECT strip{c.left, c.bottom - TabHeight(), c.right, c.bottom};
    FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
    RECT line{c.left, strip.top, c.right, strip.top + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_WINDOWFRAME));
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < s.pages.size(); ++i) {
        RECT t = s.pages[i].tab;
        const bool on = static_cast<int>(i) == s.current;
        // The tabs hang from the top of the strip. For a strip from 100 to 120 the active face
        // covers 100 to 118 and the others start at 102.
        RECT face{t.left, t.top + (on ? 0 : 2), t.right, t.bottom - 2};
        FillRect(dc, &face, GetSysColorBrush(on ? COLOR_WINDOW : COLOR_BTNFACE));
        FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        if (on) {
            // Paints over the top edge of the active tab's frame, so that it runs into the page
            // above.
            RECT join{face.left + 1, face.top, face.right - 1, face.top + 1};
            FillRect(dc, &join, GetSysColorBrush(COLOR_WINDOW));
        }
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextW(dc, s.pages[i].title.c_str(), static_cast<int>(s.pages[i].title.size()), &face,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    EndPaint(s.hwnd, &ps);
}

void FitToDesktop(Sheet& s) {
    const RECT r = VisibleDesktop();
    // The sheet must be resized first, because LayoutTabs and PageArea both read its client size.
    // Pages created later take their size in CreatePage.
    MoveWindow(s.hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    LayoutTabs(s);
    const RECT a = PageArea(s.hwnd);
    for (Page& p : s.pages) {
        if (p.hwnd) MoveWindow(p.hwnd, a.left, a.top, a.right - a.left, a.bottom - a.top, TRUE);
    }
}

INT_PTR SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Sheets().find(hwnd);
    if (message == WM_INITDIALOG) {
        Sheet* s = reinterpret_cast<Sheet*>(lParam);
        s->hwnd = hwnd;
        Sheets()[hwnd] = s;
        // FALSE leaves the focus alone; ShowPage sets it once a page exists.
        return FALSE;
    }
    // Messages that arrive before WM_INITDIALOG or after WM_DESTROY have no Sheet and get the
    // default handling.
    if (it == Sheets().end()) return FALSE;
    Sheet& s = *it->second;
    switch (message) {
        case WM_PAINT: PaintTabs(s); return TRUE;
        case WM_LBUTTONDOWN: {
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            for (size_t i = 0; i < s.pages.size(); ++i) {
                const RECT& t = s.pages[i].tab;
                // Left and top count as inside, right and bottom don't, so a tap on the shared
                // edge of two tabs hits just the right one.
                if (p.x >= t.left && p.x < t.right && p.y >= t.top && p.y < t.bottom) ShowPage(s, static_cast<int>(i));
            }
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) Apply(s);
            if (LOWORD(wParam) == IDCANCEL) Cancel(s);
            return TRUE;
        case WM_HELP:
            if (s.current >= 0) Notify(s, s.current, PSN_HELP);
            return TRUE;
        case WM_SETTINGCHANGE:
            if (wParam == SPI_SETSIPINFO && (s.header.dwFlags & PSH_MAXIMIZE)) FitToDesktop(s);
            // The system broadcasts this message to top-level windows only, so child pages depend
            // on the sheet to forward it. They get it after the refit and see their new size.
            for (Page& p : s.pages) {
                if (p.hwnd) SendMessageW(p.hwnd, WM_SETTINGCHANGE, wParam, lParam);
            }
            return TRUE;
        case PSM_SETCURSEL: ShowPage(s, static_cast<int>(wParam)); return TRUE;
        case PSM_GETCURRENTPAGEHWND:
            // A dialog procedure's return value only says that the message was handled; the answer
            // itself travels in DWL_MSGRESULT.
            SetWindowLongPtrW(
                hwnd, DWL_MSGRESULT,
                s.current >= 0 ? reinterpret_cast<LONG_PTR>(s.pages[static_cast<size_t>(s.current)].hwnd) : 0);
            return TRUE;
        case PSM_PRESSBUTTON:
            if (wParam == PSBTN_OK) Apply(s);
            if (wParam == PSBTN_CANCEL) Cancel(s);
            if (wParam == PSBTN_HELP && s.current >= 0) Notify(s, s.current, PSN_HELP);
            return TRUE;
        case PSM_CHANGED:
        case PSM_UNCHANGED:
        case PSM_CANCELTOCLOSE: return TRUE;
        case WM_DESTROY: Sheets().erase(hwnd); return FALSE;
        default: return FALSE;
    }
}

}  // namespace

}  // namespace device

INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header) {
    // Pages are accepted only as an array of structures, not as handles. Ruling out zero pages
    // also keeps nPages - 1 below from wrapping around.
    if (!header || !(header->dwFlags & PSH_PROPSHEETPAGE) || !header->ppsp || header->nPages == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    device::EnsureShellClasses();
    device::Sheet sheet;
    sheet.header = *header;
    for (UINT i = 0; i < header->nPages; ++i) {
        device::Page p;
        p.info = header->ppsp[i];
        if (p.info.dwFlags & PSP_DLGINDIRECT) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return -1;
        }
        auto def = gui::LoadDialogDef(p.info.pszTemplate);
        if (!def) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return -1;
        }
        p.def = std::move(*def);
        // A title given as a resource id is not loaded; the template's own title is used instead.
        p.title = (p.info.dwFlags & PSP_USETITLE) && p.info.pszTitle && !IS_INTRESOURCE(p.info.pszTitle)
                      ? std::u16string(p.info.pszTitle)
                      : p.def.title;
        // All pages are in the vector before any window exists, so the &p.info that CreatePage
        // hands out stays valid.
        sheet.pages.push_back(std::move(p));
    }
    if (header->pfnCallback) header->pfnCallback(nullptr, PSCB_GETVERSION, 0);
    gui::DialogDef frame;
    // WS_CLIPCHILDREN keeps the sheet's own painting off the page window.
    frame.style = WS_POPUP | WS_CLIPCHILDREN;
    frame.title = header->pszCaption && !IS_INTRESOURCE(header->pszCaption) ? header->pszCaption : u"";
    HWND hwnd =
        gui::CreateDialogFromDef(frame, header->hwndParent, &device::SheetProc, reinterpret_cast<LPARAM>(&sheet), true);
    if (!hwnd) return -1;
    if (header->dwFlags & PSH_MAXIMIZE) {
        device::FitToDesktop(sheet);
    } else {
        const RECT r = device::VisibleDesktop();
        MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        device::LayoutTabs(sheet);
    }
    if (header->pfnCallback) header->pfnCallback(hwnd, PSCB_INITIALIZED, 0);
    // A start page past the end falls back to the last one: 7 with three pages becomes 2.
    const UINT start = (header->dwFlags & PSH_USEPSTARTPAGE) ? 0 : std::min(header->nStartPage, header->nPages - 1);
    // The callback or the first page may already have closed the sheet, hence the IsWindow tests.
    // Destroying the window also removes its map entry through WM_DESTROY.
    if (!IsWindow(hwnd) || !device::ShowPage(sheet, static_cast<int>(start))) {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        return -1;
    }
    // Returns only when the dialog has ended, which keeps the local Sheet alive for as long as
    // SheetProc needs it.
    return gui::RunModalDialog(hwnd, header->hwndParent);
}
