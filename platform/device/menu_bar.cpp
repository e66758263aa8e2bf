// The menu bar window ("menu_worker"): creation, tool bar messages, stylus
// handling and its entry in the state dump.
#include "device/menu_bar.h"

#include "device/shell_classes.h"
#include "device/shell_layout.h"

#include "gui/class_registry.h"

#include <platform/kernel.h>
#include <platform/state_dump.h>

#include <algorithm>
#include <map>
#include <memory>

namespace device {

namespace {

// The state of each bar by its window, added by SHCreateMenuBar and removed on WM_NCDESTROY. The
// states are held by pointer, so a reference to one stays valid while other bars come and go.
std::map<HWND, std::unique_ptr<MenuBarState>>& Bars() {
    static std::map<HWND, std::unique_ptr<MenuBarState>> bars;
    return bars;
}

// The right and bottom edges are outside. Neighbours that share an edge therefore never both
// match, and an empty rectangle, such as that of a hidden button, holds no point.
bool InRect(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Finds the first button with this command, passing over separators, whose ids mean nothing here.
// The pointer goes into the vector, so it must not be kept across adding or deleting buttons.
ToolButton* ButtonById(MenuBarState& s, WPARAM id) {
    for (ToolButton& b : s.buttons) {
        if (b.button.idCommand == static_cast<int>(id) && !(b.button.fsStyle & TBSTYLE_SEP)) return &b;
    }
    return nullptr;
}

// Numbers the elements through: soft keys first, then tool buttons, then the input panel button.
// With 2 keys and 5 buttons, 0 and 1 are keys, 2 to 6 buttons and 7 the panel button; -1 means
// none. Separators and hidden buttons keep their numbers but are never hit. Disabled elements are
// still returned, and the tap functions turn them down.
int ElementAt(const MenuBarState& s, POINT p) {
    for (size_t i = 0; i < s.keys.size(); ++i) {
        if (InRect(s.keys[i].rect, p)) return static_cast<int>(i);
    }
    for (size_t i = 0; i < s.buttons.size(); ++i) {
        if (!(s.buttons[i].button.fsStyle & TBSTYLE_SEP) && !(s.buttons[i].button.fsState & TBSTATE_HIDDEN) &&
            InRect(s.buttons[i].rect, p))
            return static_cast<int>(s.keys.size() + i);
    }
    if (!(s.flags & SHCMBF_HIDESIPBUTTON) && InRect(s.sipButton, p)) {
        return static_cast<int>(s.keys.size() + s.buttons.size());
    }
    return -1;
}

void Redraw(HWND bar) { InvalidateRect(bar, nullptr, FALSE); }

// The tool tip: a small framed text above its button while the stylus rests.
HWND g_tip = nullptr;

// The tip keeps its text as the window's title, so painting needs no state besides the window.
LRESULT TipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        // Room for 79 characters and the terminator; a longer tip is cut off.
        WCHAR text[80] = {};
        GetWindowTextW(hwnd, text, 80);
        DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The bar owns the tip window, so the tip may already have gone with its bar. That is why the
// handle is checked before it is destroyed.
void HideTip() {
    if (g_tip && IsWindow(g_tip)) DestroyWindow(g_tip);
    g_tip = nullptr;
}

// At most one tip exists at a time: the previous one goes before the new one is made. The button's
// rectangle is in the bar's client coordinates.
void ShowTip(HWND bar, const std::u16string& text, RECT button) {
    HideTip();
    WNDCLASSW wc{};
    wc.lpfnWndProc = &TipProc;
    wc.lpszClassName = u"MenuBarTip";
    gui::RegisterClassOnce(wc);
    const int k = Scale();
    // This memory DC serves only to measure the text, in the same font TipProc draws with.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SIZE t{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &t);
    SelectObject(dc, old);
    DeleteDC(dc);
    RECT wr;
    GetWindowRect(bar, &wr);
    // The extra 2 pixels are for the border on both sides. At scale 1, a text of 40 by 13 gives a
    // window of 50 by 19.
    const int w = t.cx + 8 * k + 2, h = t.cy + 4 * k + 2;
    // Keeps the tip on the screen: on one 240 wide, a 50-pixel tip starts at 190 at the latest.
    // The inner max keeps the upper limit from falling below 0 when the tip is wider than the
    // screen, as std::clamp requires.
    const int x =
        std::clamp(static_cast<int>(wr.left + button.left), 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
    g_tip =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"MenuBarTip", text.c_str(),
                        WS_POPUP | WS_BORDER | WS_VISIBLE, x, wr.top - h - 2 * k, w, h, bar, nullptr, nullptr, nullptr);
}

void TapSoftKey(HWND bar, MenuBarState& s, size_t index) {
    // A copy, because the owner may destroy the bar and its state while it handles the menu or the
    // command.
    const SoftKey key = s.keys[index];
    if (!key.enabled) return;
    HWND owner = s.owner;
    if (key.popup) {
        RECT wr;
        GetWindowRect(bar, &wr);
        // The menu's bottom edge sits on the bar's top edge, so it opens upwards from its key.
        // Without TPM_RETURNCMD the choice reaches the owner as its own WM_COMMAND.
        TrackPopupMenuEx(key.popup, TPM_LEFTALIGN | TPM_BOTTOMALIGN, wr.left + key.rect.left, wr.top, owner, nullptr);
        return;
    }
    SendMessageW(owner, WM_COMMAND, MAKEWPARAM(key.id, 0), reinterpret_cast<LPARAM>(bar));
}

// Called with the point where the stylus was lifted, which decides between the arrow and the body
// of a drop-down button.
void TapButton(HWND bar, MenuBarState& s, size_t index, POINT p) {
    ToolButton& b = s.buttons[index];
    if (!(b.button.fsState & TBSTATE_ENABLED)) return;
    const int k = Scale();
    const int id = b.button.idCommand;
    HWND owner = s.owner;
    // The arrow takes the rightmost 10 pixels at scale 1: on a button from 100 to 132 it starts at
    // 122. A tap there sends only the notification; a tap to its left falls through to the
    // ordinary command.
    if ((b.button.fsStyle & TBSTYLE_DROPDOWN) && p.x >= b.rect.right - 10 * k) {
        NMTOOLBARW nm{};
        nm.hdr.hwndFrom = bar;
        nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(bar));
        nm.hdr.code = TBN_DROPDOWN;
        nm.iItem = id;
        nm.tbButton = b.button;
        nm.rcButton = b.rect;
        SendMessageW(owner, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
        return;
    }
    // Toggled before the command goes out, so an owner that asks for the state in its handler gets
    // the new one.
    if (b.button.fsStyle & TBSTYLE_CHECK) b.button.fsState ^= TBSTATE_CHECKED;
    Redraw(bar);
    // This comes last, with id and owner already copied: the handler may change the buttons or
    // destroy the bar, and b would then be invalid.
    SendMessageW(owner, WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(bar));
}

// Answers the tool bar messages from the state. The state messages name a button by command id,
// while TB_DELETEBUTTON, TB_GETBUTTON and TB_GETITEMRECT take its index. Changes to the buttons or
// their states are followed by a new layout and a redraw.
LRESULT OnToolBarMessage(HWND bar, MenuBarState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Accepted without effect: the widths of the buttons are fixed in LayoutMenuBar.
        case TB_BUTTONSTRUCTSIZE:
        case TB_SETBUTTONSIZE:
        case TB_SETBITMAPSIZE: return TRUE;
        case TB_ADDBUTTONS:
        case TB_INSERTBUTTON: {
            const auto* buttons = reinterpret_cast<const TBBUTTON*>(lParam);
            // wParam is the number of buttons for TB_ADDBUTTONS but the position for
            // TB_INSERTBUTTON, which takes a single button.
            const size_t count = message == TB_ADDBUTTONS ? wParam : 1;
            if (!buttons) return FALSE;
            // A position past the end appends: inserting at 10 among 3 buttons puts the new one at
            // 3.
            size_t at = message == TB_ADDBUTTONS ? s.buttons.size() : std::min<size_t>(wParam, s.buttons.size());
            for (size_t i = 0; i < count; ++i) {
                // Adding i keeps the buttons in the order of the caller's array. A new button has
                // no tip until TB_SETTOOLTIPS.
                s.buttons.insert(s.buttons.begin() + static_cast<ptrdiff_t>(at + i), ToolButton{buttons[i], {}, {}});
            }
            LayoutMenuBar(bar, s);
            Redraw(bar);
            return TRUE;
        }
        case TB_DELETEBUTTON:
            if (wParam >= s.buttons.size()) return FALSE;
            s.buttons.erase(s.buttons.begin() + static_cast<ptrdiff_t>(wParam));
            LayoutMenuBar(bar, s);
            Redraw(bar);
            return TRUE;
        case TB_BUTTONCOUNT: return static_cast<LRESULT>(s.buttons.size());
        case TB_SETSTATE: {
            ToolButton* b = ButtonById(s, wParam);
            if (!b) return FALSE;
            // Replaces the whole state, so a flag left out of lParam is cleared. The messages
            // further down change one flag and leave the rest.
            b->button.fsState = static_cast<BYTE>(LOWORD(lParam));
            LayoutMenuBar(bar, s);
            Redraw(bar);
            return TRUE;
        }
        case TB_GETSTATE: {
            ToolButton* b = ButtonById(s, wParam);
            // -1 tells an unknown id from a button with no state flags set.
            return b ? b->button.fsState : -1;
        }
        case TB_ENABLEBUTTON:
        case TB_CHECKBUTTON:
        case TB_PRESSBUTTON:
        case TB_HIDEBUTTON: {
            ToolButton* b = ButtonById(s, wParam);
            if (!b) return FALSE;
            const BYTE bit = message == TB_ENABLEBUTTON  ? TBSTATE_ENABLED
                             : message == TB_CHECKBUTTON ? TBSTATE_CHECKED
                             : message == TB_PRESSBUTTON ? TBSTATE_PRESSED
                                                         : TBSTATE_HIDDEN;
            // Clearing the checked flag (1) of a button that is enabled and checked (5) leaves it
            // enabled (4).
            b->button.fsState =
                static_cast<BYTE>(LOWORD(lParam) ? (b->button.fsState | bit) : (b->button.fsState & ~bit));
            LayoutMenuBar(bar, s);
            Redraw(bar);
            return TRUE;
        }
        case TB_ISBUTTONENABLED:
        case TB_ISBUTTONCHECKED: {
            ToolButton* b = ButtonById(s, wParam);
            if (!b) return 0;
            return (b->button.fsState & (message == TB_ISBUTTONENABLED ? TBSTATE_ENABLED : TBSTATE_CHECKED)) ? 1 : 0;
        }
        case TB_GETBUTTON:
            if (wParam >= s.buttons.size() || !lParam) return FALSE;
            *reinterpret_cast<TBBUTTON*>(lParam) = s.buttons[wParam].button;
            return TRUE;
        case TB_COMMANDTOINDEX:
            // Separators and hidden buttons count here, so the result is the index that
            // TB_GETBUTTON and TB_DELETEBUTTON take.
            for (size_t i = 0; i < s.buttons.size(); ++i) {
                if (s.buttons[i].button.idCommand == static_cast<int>(wParam)) return static_cast<LRESULT>(i);
            }
            return -1;
        case TB_GETITEMRECT:
            // The rectangle is in the bar's client coordinates, and has no width for a hidden
            // button.
            if (wParam >= s.buttons.size() || !lParam) return FALSE;
            *reinterpret_cast<RECT*>(lParam) = s.buttons[wParam].rect;
            return TRUE;
        case TB_GETRECT: {
            ToolButton* b = ButtonById(s, wParam);
            if (!b || !lParam) return FALSE;
            *reinterpret_cast<RECT*>(lParam) = b->rect;
            return TRUE;
        }
        case TB_SETTOOLTIPS: {
            auto** tips = reinterpret_cast<LPWSTR*>(lParam);
            if (!tips) return FALSE;
            // Tips go to the buttons in order, separators skipped.
            size_t t = 0;
            // For a button, a separator and another button, two tips go to the first and the
            // third. Hidden buttons use up a tip as well, and a null entry clears one. Only
            // buttons already present get a tip, so they have to be added first.
            for (ToolButton& b : s.buttons) {
                if (t >= wParam) break;
                if (b.button.fsStyle & TBSTYLE_SEP) continue;
                b.tip = tips[t] ? tips[t] : u"";
                ++t;
            }
            return TRUE;
        }
        default: return DefWindowProcW(bar, message, wParam, lParam);
    }
}

LRESULT MenuBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    // SHCreateMenuBar stores the state after CreateWindowExW returns, so the messages sent during
    // creation find none and take the default handling.
    MenuBarState* s = MenuBarOf(bar);
    if (!s) return DefWindowProcW(bar, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: PaintMenuBar(bar, *s); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: {
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            s->pressed = ElementAt(*s, p);
            // While its window is disabled (a modal dialog is up) only the
            // input panel button works.
            if (!IsWindowEnabled(s->owner) && s->pressed >= 0 &&
                static_cast<size_t>(s->pressed) < s->keys.size() + s->buttons.size())
                s->pressed = -1;
            // With the capture, the lift arrives here even when the stylus has left the bar, so a
            // press always gets cleared.
            SetCapture(bar);
            Redraw(bar);
            // Holding the stylus on a tool button shows its tip instead of pressing it.
            if (s->pressed >= static_cast<int>(s->keys.size()) &&
                static_cast<size_t>(s->pressed) < s->keys.size() + s->buttons.size()) {
                const ToolButton& b = s->buttons[static_cast<size_t>(s->pressed) - s->keys.size()];
                // The tip and rectangle are copied because SHRecognizeGesture dispatches messages
                // while it waits, and the button may be gone when it returns.
                const std::u16string tip = b.tip;
                const RECT rect = b.rect;
                SHRGINFO rg{sizeof(SHRGINFO), bar, p, SHRG_RETURNCMD | SHRG_NOANIMATION};
                // A button without a tip skips the wait. When the stylus is lifted early, the lift
                // stays in the queue and arrives as the WM_LBUTTONUP that presses the button.
                if (!tip.empty() && SHRecognizeGesture(&rg) == GN_CONTEXTMENU) {
                    // Looked up again, since the bar may have been destroyed during the wait.
                    if ((s = MenuBarOf(bar)) == nullptr) return 0;
                    // Clears the press so that the lift after a tip only hides the tip.
                    s->pressed = -1;
                    ShowTip(bar, tip, rect);
                    Redraw(bar);
                }
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            HideTip();
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const int was = s->pressed;
            s->pressed = -1;
            ReleaseCapture();
            Redraw(bar);
            // A tap counts only when the stylus is lifted on the element it went down on; sliding
            // off cancels it.
            if (was < 0 || ElementAt(*s, p) != was) return 0;
            const size_t e = static_cast<size_t>(was);
            if (e < s->keys.size()) {
                // The state must not be used after a tap has been handled, because the owner's
                // handler may have destroyed the bar.
                TapSoftKey(bar, *s, e);
            } else if (e < s->keys.size() + s->buttons.size()) {
                TapButton(bar, *s, e - s->keys.size(), p);
            } else {
                SipShowIM(InputPanelShown() ? SIPF_OFF : SIPF_ON);
            }
            return 0;
        }
        case WM_SETTINGCHANGE: {
            const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
            // Moved before the layout, which reads the new client width to place the input panel
            // button. This message also arrives when the input panel is shown or hidden.
            MoveWindow(bar, 0, h - BarHeight(), w, BarHeight(), TRUE);
            LayoutMenuBar(bar, *s);
            return 0;
        }
        case WM_NCDESTROY: {
            // The menu was never attached to a window, so it has to be destroyed here. That also
            // frees the submenus the soft keys point to.
            if (s->menu) DestroyMenu(s->menu);
            if (s->images) DeleteObject(s->images);
            // Frees the state that s points to, so nothing may use it after this.
            Bars().erase(bar);
            return 0;
        }
        default:
            // Tool bar messages are numbered from WM_USER upwards; the ones OnToolBarMessage
            // doesn't know get the default handling there.
            if (message >= WM_USER && message < WM_USER + 200)
                return OnToolBarMessage(bar, *s, message, wParam, lParam);
            return DefWindowProcW(bar, message, wParam, lParam);
    }
}

void DumpMenuBar(HWND bar, platform::WindowDumpDetails& details) {
    MenuBarState* s = MenuBarOf(bar);
    if (!s) return;
    RECT wr;
    GetWindowRect(bar, &wr);
    // Adding the window's corner is enough to reach screen coordinates, because the bar is created
    // without a border or caption.
    auto screen = [&](RECT r) { return RECT{r.left + wr.left, r.top + wr.top, r.right + wr.left, r.bottom + wr.top}; };
    for (const SoftKey& k : s->keys) {
        platform::DumpItem d;
        d.text = k.text;
        // A key with a popup opens its menu and sends no command of its own, so its id is given as
        // 0.
        d.id = static_cast<int>(k.popup ? 0 : k.id);
        d.enabled = k.enabled;
        d.rect = screen(k.rect);
        details.items.push_back(std::move(d));
    }
    for (const ToolButton& b : s->buttons) {
        if ((b.button.fsStyle & TBSTYLE_SEP) || (b.button.fsState & TBSTATE_HIDDEN)) continue;
        platform::DumpItem d;
        d.text = b.tip;
        d.id = b.button.idCommand;
        d.checked = (b.button.fsState & TBSTATE_CHECKED) != 0;
        d.enabled = (b.button.fsState & TBSTATE_ENABLED) != 0;
        d.rect = screen(b.rect);
        details.items.push_back(std::move(d));
    }
    if (!(s->flags & SHCMBF_HIDESIPBUTTON)) {
        platform::DumpItem d;
        d.text = u"Input panel";
        d.checked = InputPanelShown();
        d.rect = screen(s->sipButton);
        details.items.push_back(std::move(d));
    }
}

void EnsureMenuBarClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &MenuBarProc;
    wc.lpszClassName = u"menu_worker";
    if (gui::RegisterClassOnce(wc)) platform::SetWindowDumpHook(u"menu_worker", &DumpMenuBar);
}

}  // namespace

// Null for a window that is no menu bar. The pointer lasts until the bar is destroyed, so look it
// up again after anything that may run other handlers.
MenuBarState* MenuBarOf(HWND bar) {
    auto it = Bars().find(bar);
    if (it == Bars().end()) return nullptr;
    if (!IsWindow(bar)) {
        Bars().erase(it);
        return nullptr;
    }
    return it->second.get();
}

// Places the soft keys and then the tool buttons from left to right, with the input panel button
// at the right edge. It has to run after each change to the keys, the buttons, their hidden state
// or the bar's size, since hit testing uses these rectangles.
void LayoutMenuBar(HWND bar, MenuBarState& s) {
    const int k = Scale();
    RECT client;
    GetClientRect(bar, &client);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int x = 0;
    for (SoftKey& key : s.keys) {
        SIZE t{};
        GetTextExtentPoint32W(dc, key.text.c_str(), static_cast<int>(key.text.size()), &t);
        // At scale 1, a text 30 pixels wide gives a key of 46, and one of 12 gets the minimum of
        // 36.
        const int w = std::max<int>(t.cx + 16 * k, 36 * k);
        key.rect = RECT{x, client.top, x + w, client.bottom};
        x += w;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    for (ToolButton& b : s.buttons) {
        // A hidden button gets no width and doesn't move x, so the next one takes its place.
        if (b.button.fsState & TBSTATE_HIDDEN) {
            b.rect = RECT{x, client.top, x, client.bottom};
            continue;
        }
        // 22 pixels a button (32 with its drop-down arrow): nine buttons and the
        // input panel button fit a 240-pixel screen.
        const int w = (b.button.fsStyle & TBSTYLE_SEP)        ? 6 * k
                      : (b.button.fsStyle & TBSTYLE_DROPDOWN) ? 32 * k
                                                              : 22 * k;
        b.rect = RECT{x, client.top, x + w, client.bottom};
        x += w;
    }
    s.sipButton = (s.flags & SHCMBF_HIDESIPBUTTON)
                      ? RECT{}
                      : RECT{client.right - 24 * k, client.top, client.right, client.bottom};
}

}  // namespace device

// Fills the state first, then creates the window and stores the state under its handle. The window
// handle goes back to the caller in hwndMB.
BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
    if (!info || !info->hwndParent || !IsWindow(info->hwndParent)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    device::EnsureShellClasses();
    device::EnsureMenuBarClass();
    device::EnsureTaskBar();
    auto state = std::make_unique<device::MenuBarState>();
    state->owner = info->hwndParent;
    state->flags = info->dwFlags;
    // nToolBarId names a menu resource here, and each of its top-level items except separators
    // becomes a soft key. Without one the bar starts empty and gets its buttons through tool bar
    // messages.
    if (!(info->dwFlags & SHCMBF_EMPTYBAR) && info->nToolBarId) {
        state->menu = LoadMenuW(info->hInstRes, MAKEINTRESOURCEW(info->nToolBarId));
        if (!state->menu) return FALSE;  // LoadMenuW set the error
        const int n = GetMenuItemCount(state->menu);
        for (int i = 0; i < n; ++i) {
            MENUITEMINFOW mi{};
            WCHAR text[64] = {};
            mi.cbSize = sizeof mi;
            mi.fMask = MIIM_TYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STATE;
            mi.dwTypeData = text;
            // The length counts the terminator, so a key's text holds up to 63 characters.
            mi.cch = 64;
            GetMenuItemInfoW(state->menu, static_cast<UINT>(i), TRUE, &mi);
            if (mi.fType & MFT_SEPARATOR) continue;
            // The key only borrows the submenu; state->menu owns it and has to live as long as the
            // bar.
            state->keys.push_back(device::SoftKey{text, mi.wID, mi.hSubMenu, !(mi.fState & MFS_GRAYED), {}});
        }
    }
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const DWORD visible = (info->dwFlags & SHCMBF_HIDDEN) ? 0 : WS_VISIBLE;
    HWND bar = CreateWindowExW(WS_EX_NOACTIVATE, u"menu_worker", u"", WS_POPUP | visible, 0, h - device::BarHeight(), w,
                               device::BarHeight(), info->hwndParent, nullptr, nullptr, nullptr);
    if (!bar) {
        // No bar is stored yet, so WM_NCDESTROY can't free the menu and it has to be done here.
        if (state->menu) DestroyMenu(state->menu);
        return FALSE;
    }
    // Taken before the move below. Moving the pointer doesn't move the state itself, so the
    // reference stays good.
    device::MenuBarState& s = *state;
    device::Bars()[bar] = std::move(state);
    device::LayoutMenuBar(bar, s);
    info->hwndMB = bar;
    // A bitmap that can't be loaded doesn't fail the call; the bar simply stays without images.
    if (info->nBmpId && info->cBmpImages > 0)
        CommandBar_AddBitmap(bar, info->hInstRes, info->nBmpId, info->cBmpImages, 16, 16);
    return TRUE;
}

// Matches only the window given as hwndParent, not its children. If it owns several bars, the
// first in handle order is returned.
HWND SHFindMenuBar(HWND hwnd) {
    for (auto& [bar, s] : device::Bars()) {
        if (s->owner == hwnd && IsWindow(bar)) return bar;
    }
    return nullptr;
}

// Replaces the bar's images instead of adding to them, so the first new image is always 0. The new
// bitmap is loaded before the old one is deleted, and a failed load returns -1 with the old images
// still in place.
int CommandBar_AddBitmap(HWND bar, HINSTANCE instance, int bitmapId, int images, int cx, int cy) {
    device::MenuBarState* s = device::MenuBarOf(bar);
    if (!s) return -1;
    HBITMAP bmp = LoadBitmapW(instance, MAKEINTRESOURCEW(bitmapId));
    if (!bmp) return -1;
    if (s->images) DeleteObject(s->images);
    s->images = bmp;
    s->imageWidth = cx;
    s->imageHeight = cy;
    const int first = 0;
    s->imageCount = images;
    InvalidateRect(bar, nullptr, FALSE);
    return first;
}

BOOL CommandBar_AddToolTips(HWND bar, UINT count, LPWSTR* tips) {
    return static_cast<BOOL>(SendMessageW(bar, TB_SETTOOLTIPS, count, reinterpret_cast<LPARAM>(tips)));
}
