// Property sheets: a dialog holding one page at a time, tabs at the bottom
// as on the handheld, pages created when first shown, and the sheet's
// notifications (set active, kill active, apply, reset, help).
#include "device/dialog_scroller.h"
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

// One page of a sheet. It is filled in by PropertySheetW before any window exists; hwnd stays null
// until CreatePage runs for the page, and the rest of the code skips pages whose hwnd is null.
struct Page {
    PROPSHEETPAGEW info{};
    std::u16string title;
    gui::DialogDef def;
    HWND hwnd = nullptr;
    // In client coordinates of the sheet, set by LayoutTabs. An empty rectangle means the tab is
    // scrolled out of the strip.
    RECT tab{};
};

// State of one running sheet. It lives on the stack of PropertySheetW, and the pages vector must
// not grow once a page is created, because the page dialog holds a pointer to its `info`.
struct Sheet {
    PROPSHEETHEADERW header{};
    std::vector<Page> pages;
    // Index of the active page, or -1 before the first page shows and while Apply forces a switch.
    int current = -1;
    HWND hwnd = nullptr;
    // When the tabs do not fit the strip, the strip shows whole tabs from
    // `firstTab` on and two arrow buttons at its right end scroll it.
    int firstTab = 0;
    bool arrows = false;
    RECT back{}, forward{};
};

// Finds the state from a window handle. The map does not own the sheets: WM_INITDIALOG adds an
// entry and WM_DESTROY removes it.
std::map<HWND, Sheet*>& Sheets() {
    static std::map<HWND, Sheet*> sheets;
    return sheets;
}

int TabHeight() { return 20 * Scale(); }

// Sends one notification to a page and returns its answer. A page not yet created gives 0, which
// callers read as no objection. The send is synchronous, so the structure can live on the stack.
LRESULT Notify(Sheet& s, int page, UINT code) {
    HWND p = s.pages[static_cast<size_t>(page)].hwnd;
    if (!p) return 0;
    PSHNOTIFY n{};
    n.hdr.hwndFrom = s.hwnd;
    n.hdr.idFrom = 0;
    n.hdr.code = code;
    return SendMessageW(p, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

// The client area above the tab strip. At scale 1 a client height of 200 leaves 180 for the page;
// a window lower than the strip gives an empty area, not a negative height.
RECT PageArea(HWND sheet) {
    RECT c;
    GetClientRect(sheet, &c);
    c.bottom = std::max(c.top, c.bottom - TabHeight());
    return c;
}

int ArrowWidth() { return 16 * Scale(); }

bool Shown(const RECT& r) { return r.right > r.left; }
// The right and bottom edges are outside, so a point on the border of two adjoining tabs belongs
// to one only, and an empty rectangle contains no point.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// LayoutTabs shows an unbroken run of tabs, so a visible last tab means there is nothing more to
// scroll forward to. A sheet without pages counts as fully shown.
bool LastTabShown(const Sheet& s) { return s.pages.empty() || Shown(s.pages.back().tab); }

// Computes the tab and arrow rectangles from the titles, the client size and firstTab. It must run
// again after any change of these, since painting, hit testing and the dump only read the stored
// rectangles.
void LayoutTabs(Sheet& s) {
    RECT c;
    GetClientRect(s.hwnd, &c);
    // A memory DC is enough for measuring. The font must be the one PaintTabs draws with, or the
    // titles would not fit their tabs.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    std::vector<int> widths;
    int text = 0;
    for (const Page& p : s.pages) {
        SIZE t{};
        GetTextExtentPoint32W(dc, p.title.c_str(), static_cast<int>(p.title.size()), &t);
        widths.push_back(t.cx);
        text += t.cx;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    // Tabs that do not fit first give up some of their padding; only when
    // even the least padding is too wide does the strip scroll.
    const int start = 2 * Scale(), top = c.bottom - TabHeight();
    const int count = std::max<int>(1, static_cast<int>(s.pages.size()));
    // Spare width is shared out as padding. At scale 1 in 240 pixels, five titles of 40 leave 38,
    // so 7 each and a total of 237: no arrows. Six such titles get the minimum of 4 and need 266,
    // so the arrows appear and the tabs must end at 208.
    const int pad = std::clamp((c.right - start - text) / count, 4 * Scale(), 12 * Scale());
    for (int& w : widths) w += pad;
    s.arrows = start + text + pad * count > c.right;
    if (!s.arrows) s.firstTab = 0;
    const int end = s.arrows ? c.right - 2 * ArrowWidth() : c.right;
    // Keeps firstTab a valid index, whatever the callers added to it; without pages it becomes 0.
    s.firstTab = std::clamp(s.firstTab, 0, std::max(0, static_cast<int>(s.pages.size()) - 1));
    int x = start;
    for (size_t i = 0; i < s.pages.size(); ++i) {
        RECT& tab = s.pages[i].tab;
        tab = RECT{};
        if (static_cast<int>(i) < s.firstTab) continue;
        // Only whole tabs show; the first shown one always does.
        if (x + widths[i] > end && static_cast<int>(i) > s.firstTab) {
            // Moving x to the end also keeps out every later tab, even a narrow one that would
            // still fit, so the visible run has no gaps.
            x = end;
            continue;
        }
        tab = RECT{x, top, x + widths[i], c.bottom};
        x += widths[i];
    }
    s.back = s.arrows ? RECT{end, top, end + ArrowWidth(), c.bottom} : RECT{};
    s.forward = s.arrows ? RECT{end + ArrowWidth(), top, c.right, c.bottom} : RECT{};
}

// Scrolls the strip until tab `index` shows whole.
void RevealTab(Sheet& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.pages.size())) return;
    // A tab left of the visible run becomes the first one; the loop below handles a tab beyond its
    // right end.
    if (index < s.firstTab) s.firstTab = index;
    LayoutTabs(s);
    // Scrolls one tab at a time, so no further than needed. With six tabs of 44 pixels and room up
    // to 208, tabs 0 to 3 show; revealing tab 5 stops at firstTab 2. It ends at the latest when
    // firstTab reaches index, as the first tab is always laid out.
    while (!Shown(s.pages[static_cast<size_t>(index)].tab) && s.firstTab < index) {
        ++s.firstTab;
        LayoutTabs(s);
    }
}

// Moves the strip by `by` tabs without changing the active page, which may scroll out of sight.
// Backward it stops at tab 0, forward once the last tab shows.
void ScrollTabs(Sheet& s, int by) {
    if (by > 0 && LastTabShown(s)) return;
    s.firstTab = std::max(0, s.firstTab + by);
    LayoutTabs(s);
    InvalidateRect(s.hwnd, nullptr, TRUE);
}

void DumpSheetTabs(HWND hwnd, platform::WindowDumpDetails& details);

// Creates the page's dialog on first use and leaves it hidden; later calls return at once, so a
// page keeps its controls and their contents while other pages show.
bool CreatePage(Sheet& s, int index) {
    Page& p = s.pages[static_cast<size_t>(index)];
    if (p.hwnd) return true;
    gui::DialogDef def = p.def;
    // A page template may describe a popup with a caption. As a page it must be a plain child, and
    // without WS_VISIBLE it stays unseen until ShowPage has sent PSN_SETACTIVE. The change is made
    // on a copy of the definition.
    def.style = (def.style & ~(WS_POPUP | WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_VISIBLE | DS_CENTER)) | WS_CHILD |
                DS_CONTROL;
    def.x = def.y = 0;
    // The page's dialog procedure gets the address of its PROPSHEETPAGEW as the WM_INITDIALOG
    // parameter.
    p.hwnd = gui::CreateDialogFromDef(def, s.hwnd, p.info.pfnDlgProc, reinterpret_cast<LPARAM>(&p.info), false);
    if (!p.hwnd) return false;
    const RECT a = PageArea(s.hwnd);
    MoveWindow(p.hwnd, a.left, a.top, a.right - a.left, a.bottom - a.top, FALSE);
    return true;
}

// Makes a page the active one. Returns false when the index is out of range or already active,
// when the active page refuses to go, or when the new page cannot be created.
bool ShowPage(Sheet& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.pages.size()) || index == s.current) return false;
    if (s.current >= 0) {
        if (Notify(s, s.current, PSN_KILLACTIVE)) return false;  // the page keeps the focus
        ShowWindow(s.pages[static_cast<size_t>(s.current)].hwnd, SW_HIDE);
    }
    if (!CreatePage(s, index)) return false;
    // Set before PSN_SETACTIVE, so that a page asking for the current page from its handler gets
    // itself.
    s.current = index;
    HWND p = s.pages[static_cast<size_t>(index)].hwnd;
    Notify(s, index, PSN_SETACTIVE);
    RevealTab(s, index);
    // The handler of PSN_SETACTIVE runs page code that may have destroyed the window, so the
    // handle is checked before use.
    if (IsWindow(p)) {
        ShowWindow(p, SW_SHOW);
        if (HWND first = GetNextDlgTabItem(p, nullptr, FALSE)) SetFocus(first);
    }
    InvalidateRect(s.hwnd, nullptr, TRUE);
    return true;
}

// OK: the active page must first agree to lose activation, then each created page is asked to
// apply. The first refusal keeps the sheet open, though pages before it have already applied.
// Pages never shown hold no changes and are not asked.
void Apply(Sheet& s) {
    if (s.current >= 0 && Notify(s, s.current, PSN_KILLACTIVE)) return;
    for (size_t i = 0; i < s.pages.size(); ++i) {
        if (!s.pages[i].hwnd) continue;
        const LRESULT r = Notify(s, static_cast<int>(i), PSN_APPLY);
        if (r == PSNRET_INVALID || r == PSNRET_INVALID_NOCHANGEPAGE) {
            // PSNRET_INVALID brings the refusing page to the front; PSNRET_INVALID_NOCHANGEPAGE
            // leaves the active page as it is.
            if (r == PSNRET_INVALID && static_cast<int>(i) != s.current) {
                const int was = s.current;
                s.current = -1;  // switch without asking the page that just refused
                // With current at -1, ShowPage neither asks nor hides the old page, so it is
                // hidden here.
                if (was >= 0) ShowWindow(s.pages[static_cast<size_t>(was)].hwnd, SW_HIDE);
                ShowPage(s, static_cast<int>(i));
            }
            return;
        }
    }
    EndDialog(s.hwnd, 1);
}

// Cancel: the active page can veto with a nonzero answer. Otherwise each created page gets
// PSN_RESET before the dialog ends with 0, where Apply ends it with 1.
void Cancel(Sheet& s) {
    if (s.current >= 0 && Notify(s, s.current, PSN_QUERYCANCEL)) return;
    for (size_t i = 0; i < s.pages.size(); ++i) {
        if (s.pages[i].hwnd) Notify(s, static_cast<int>(i), PSN_RESET);
    }
    EndDialog(s.hwnd, 0);
}

// An arrow button of the strip: a frame and a solid triangle, grey when
// there is nothing more that way.
void PaintArrow(HDC dc, const RECT& r, bool left, bool enabled) {
    const RECT face{r.left, r.top + 2, r.right, r.bottom - 2};
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
    HBRUSH ink = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    const int half = 4 * Scale();
    const int cx = (face.left + face.right) / 2, cy = (face.top + face.bottom) / 2;
    // At scale 1 the four columns run from cx - 2 to cx + 1, 1, 3, 5 and 7 pixels tall for the
    // left arrow; the right arrow fills the same columns from the other side.
    for (int i = 0; i < half; ++i) {
        // Column i from the point: 2i + 1 pixels tall.
        const int x = left ? cx - half / 2 + i : cx + half / 2 - i - 1;
        const RECT column{x, cy - i, x + 1, cy + i + 1};
        FillRect(dc, &column, ink);
    }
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
        if (!Shown(t)) continue;
        const bool on = static_cast<int>(i) == s.current;
        // The active tab starts 2 pixels higher than the others and so covers the line along the
        // top of the strip.
        RECT face{t.left, t.top + (on ? 0 : 2), t.right, t.bottom - 2};
        FillRect(dc, &face, GetSysColorBrush(on ? COLOR_WINDOW : COLOR_BTNFACE));
        FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        if (on) {
            // Paints over the top edge of the frame between its corners, so the active tab opens
            // into the page above it.
            RECT join{face.left + 1, face.top, face.right - 1, face.top + 1};
            FillRect(dc, &join, GetSysColorBrush(COLOR_WINDOW));
        }
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextW(dc, s.pages[i].title.c_str(), static_cast<int>(s.pages[i].title.size()), &face,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (s.arrows) {
        PaintArrow(dc, s.back, true, s.firstTab > 0);
        PaintArrow(dc, s.forward, false, !LastTabShown(s));
    }
    SelectObject(dc, old);
    EndPaint(s.hwnd, &ps);
}

// Resizes the frame first, because the tab layout and the page area are both read from its new
// client size. Hidden pages are moved too, so they fit when shown again.
void FitToDesktop(Sheet& s) {
    const RECT r = VisibleDesktop();
    MoveWindow(s.hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    LayoutTabs(s);
    const RECT a = PageArea(s.hwnd);
    for (Page& p : s.pages) {
        if (p.hwnd) MoveWindow(p.hwnd, a.left, a.top, a.right - a.left, a.bottom - a.top, TRUE);
    }
}

// The strip's tabs (id = page index) and arrows ("<" id -1, ">" id -2) as
// items of the sheet, with their places while shown, for scripts to tap.
void DumpSheetTabs(HWND hwnd, platform::WindowDumpDetails& details) {
    // The hook is set for the general dialog class, so dialogs that are no sheets arrive here as
    // well and are left alone.
    auto it = Sheets().find(hwnd);
    if (it == Sheets().end()) return;
    const Sheet& s = *it->second;
    const auto add = [&](std::u16string text, int id, const RECT& r, bool enabled, bool selected) {
        platform::DumpItem item;
        item.text = std::move(text);
        item.id = id;
        item.enabled = enabled;
        item.selected = selected;
        if (Shown(r) && IsWindowVisible(hwnd)) {
            POINT p[2] = {{r.left, r.top}, {r.right, r.bottom}};
            // From sheet client to screen coordinates. Tabs out of view keep the item's default
            // rectangle.
            MapWindowPoints(hwnd, nullptr, p, 2);
            item.rect = RECT{p[0].x, p[0].y, p[1].x, p[1].y};
        }
        details.items.push_back(std::move(item));
    };
    for (size_t i = 0; i < s.pages.size(); ++i)
        add(s.pages[i].title, static_cast<int>(i), s.pages[i].tab, true, static_cast<int>(i) == s.current);
    if (s.arrows) {
        add(u"<", -1, s.back, s.firstTab > 0, false);
        add(u">", -2, s.forward, !LastTabShown(s), false);
    }
}

INT_PTR SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Sheets().find(hwnd);
    if (message == WM_INITDIALOG) {
        Sheet* s = reinterpret_cast<Sheet*>(lParam);
        // Stored before anything else, since layout, notifications and later messages all depend
        // on the handle and the map entry. Messages that arrive earlier find no entry and go
        // unhandled.
        s->hwnd = hwnd;
        Sheets()[hwnd] = s;
        return FALSE;
    }
    if (it == Sheets().end()) return FALSE;
    Sheet& s = *it->second;
    switch (message) {
        case WM_PAINT: PaintTabs(s); return TRUE;
        case WM_LBUTTONDOWN: {
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // The arrows come before the tabs: the first shown tab is laid out even if it is too
            // wide and reaches under them.
            if (s.arrows && Inside(s.back, p)) {
                ScrollTabs(s, -1);
                return TRUE;
            }
            if (s.arrows && Inside(s.forward, p)) {
                ScrollTabs(s, 1);
                return TRUE;
            }
            for (size_t i = 0; i < s.pages.size(); ++i) {
                const RECT& t = s.pages[i].tab;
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
            // Only a maximized sheet follows the input panel as it shows or hides.
            if (wParam == SPI_SETSIPINFO && (s.header.dwFlags & PSH_MAXIMIZE)) FitToDesktop(s);
            // A broadcast reaches top-level windows only, so the sheet passes the message on to
            // its child pages.
            for (Page& p : s.pages) {
                if (p.hwnd) SendMessageW(p.hwnd, WM_SETTINGCHANGE, wParam, lParam);
            }
            return TRUE;
        case PSM_SETCURSEL: ShowPage(s, static_cast<int>(wParam)); return TRUE;
        case PSM_GETCURRENTPAGEHWND:
            // A dialog procedure returns only whether it handled the message; the handle itself
            // travels through DWL_MSGRESULT.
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
        // The Sheet dies with PropertySheetW's stack frame, so its pointer must not stay in the
        // map beyond the window.
        case WM_DESTROY: Sheets().erase(hwnd); return FALSE;
        default: return FALSE;
    }
}

}  // namespace

}  // namespace device

// Checks the header, loads all page templates, creates the frame and runs it modally. Failures
// before the modal loop return -1. Only the form with an array of PROPSHEETPAGEW is accepted, not
// one with page handles.
INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header) {
    if (!header || !(header->dwFlags & PSH_PROPSHEETPAGE) || !header->ppsp || header->nPages == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    device::EnsureShellClasses();
    platform::SetWindowDumpHook(u"#32770", &device::DumpSheetTabs);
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
        // The title given by the caller counts only if it is flagged and a real string, not a
        // resource id; otherwise the template's caption names the tab.
        p.title = (p.info.dwFlags & PSP_USETITLE) && p.info.pszTitle && !IS_INTRESOURCE(p.info.pszTitle)
                      ? std::u16string(p.info.pszTitle)
                      : p.def.title;
        sheet.pages.push_back(std::move(p));
    }
    if (header->pfnCallback) header->pfnCallback(nullptr, PSCB_GETVERSION, 0);
    gui::DialogDef frame;
    frame.style = WS_POPUP | WS_CLIPCHILDREN;
    frame.title = header->pszCaption && !IS_INTRESOURCE(header->pszCaption) ? header->pszCaption : u"";
    HWND hwnd =
        gui::CreateDialogFromDef(frame, header->hwndParent, &device::SheetProc, reinterpret_cast<LPARAM>(&sheet), true);
    if (!hwnd) return -1;
    device::DetachDialogScroller(hwnd);  // the pages scroll, the frame with its tabs never does
    if (header->dwFlags & PSH_MAXIMIZE) {
        // No page exists yet, so this sizes the frame and lays out the tabs; CreatePage later fits
        // each page.
        device::FitToDesktop(sheet);
    } else {
        const RECT r = device::VisibleDesktop();
        MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        device::LayoutTabs(sheet);
    }
    if (header->pfnCallback) header->pfnCallback(hwnd, PSCB_INITIALIZED, 0);
    // A start page beyond the end becomes the last one: 9 of 3 pages gives 2. nPages is known to
    // be nonzero here, so the subtraction cannot wrap.
    const UINT start = (header->dwFlags & PSH_USEPSTARTPAGE) ? 0 : std::min(header->nStartPage, header->nPages - 1);
    // The callback may have destroyed the frame, so it is checked before the first page is shown
    // and again before it is destroyed.
    if (!IsWindow(hwnd) || !device::ShowPage(sheet, static_cast<int>(start))) {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        return -1;
    }
    return gui::RunModalDialog(hwnd, header->hwndParent);
}
