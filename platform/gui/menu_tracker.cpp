// Tracking a popup menu: its "#32768" windows, a modal loop on the same
// pump that takes stylus and key input for the menu, submenus opened by
// stylus or keys, and the result.
#include "gui/menu_tracker.h"

#include "gui/class_registry.h"
#include "gui/menu_geometry.h"

#include <platform/kernel.h>
#include <platform/state_dump.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace gui {

namespace {

// Runs a popup menu as a modal loop and reports what was picked. TrackPopupMenuEx opens the first
// level, then feeds stylus messages to OnStylus and key presses to OnKey until `done` is set, and
// finally closes the windows and delivers the id. All of them work on g_tracking, which is null
// when no menu is up; its `levels` form a stack with the root menu at index 0 and each open
// submenu after its parent. Owner code can run in the middle, during sent or dispatched messages,
// and may call EndMenu, which only sets `done` and leaves the freeing to the loop's end.
std::unique_ptr<MenuTracking> g_tracking;

// Hit-test answers for a scrolling level's arrow rows.
constexpr int kUpArrow = -2, kDownArrow = -3;

int Scale() { return std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) >= 480 ? 2 : 1; }

LRESULT MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            // A level is stored only after its window exists, so messages sent during creation
            // find none and take the default path.
            if (MenuLevel* level = LevelOfWindow(hwnd)) {
                PaintMenuLevel(hwnd, *level, g_tracking ? g_tracking->owner : nullptr);
                return 0;
            }
            break;
        case WM_ERASEBKGND: return 1;     // painting fills the whole window
        case WM_MOUSEACTIVATE: return 3;  // MA_NOACTIVATE
        default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void DumpMenuWindow(HWND hwnd, platform::WindowDumpDetails& details) {
    MenuLevel* level = LevelOfWindow(hwnd);
    Menu* m = level ? FindMenu(level->menu) : nullptr;
    if (!m) return;
    RECT wr;
    GetWindowRect(hwnd, &wr);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        if (it.Separator()) continue;
        platform::DumpItem d;
        d.text = it.text;
        // An entry with a submenu is not a command, so it is reported with id 0.
        d.id = it.sub ? 0 : static_cast<int>(it.id);
        d.checked = it.Checked();
        d.enabled = !it.Disabled();
        d.selected = static_cast<int>(i) == level->hot;
        // Items scrolled out of view are still listed, but keep the default rectangle.
        if (i < level->itemRects.size() && level->itemRects[i].bottom > level->itemRects[i].top)
            d.rect = Offset(level->itemRects[i], origin.x, origin.y);
        details.items.push_back(std::move(d));
    }
    if (level->scrolls) {
        // The arrow rows: "up" (id -1) and "down" (id -2).
        const bool atEnd = !level->itemRects.empty() && level->itemRects.back().bottom > level->itemRects.back().top;
        details.items.push_back({u"up", -1, false, level->first > 0, false, Offset(level->up, origin.x, origin.y)});
        details.items.push_back({u"down", -2, false, !atEnd, false, Offset(level->down, origin.x, origin.y)});
    }
}

void EnsureMenuClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &MenuWindowProc;
    wc.lpszClassName = u"#32768";
    if (RegisterClassOnce(wc)) platform::SetWindowDumpHook(u"#32768", &DumpMenuWindow);
}

void CloseLevelsFrom(size_t first) {
    while (g_tracking && g_tracking->levels.size() > first) {
        HWND w = g_tracking->levels.back().window;
        // The level leaves the stack before its window is destroyed, so messages sent by
        // DestroyWindow no longer find it. Deepest goes first: with three levels, a call with 1
        // closes level 2, then level 1, and keeps the root.
        g_tracking->levels.pop_back();
        if (IsWindow(w)) DestroyWindow(w);
    }
    // Closing a submenu must leave the root window holding the capture, as OpenLevel set it.
    if (g_tracking && !g_tracking->levels.empty() && IsWindow(g_tracking->levels[0].window)) {
        SetCapture(g_tracking->levels[0].window);
    }
}

bool Shown(const RECT& r) { return r.bottom > r.top; }

// Scrolls a level until item `index` shows.
void RevealItem(MenuLevel& level, int index) {
    if (!level.scrolls || index < 0 || static_cast<size_t>(index) >= level.itemRects.size()) return;
    // An item above the view becomes the first one shown. An item below is reached by the loop,
    // which drops one item at a time from the top; it ends at the latest when `index` itself is
    // first. Nothing is redrawn here, so a caller with a visible window has to do that.
    if (index < level.first) level.first = index;
    LayOutLevel(level);
    while (!Shown(level.itemRects[static_cast<size_t>(index)]) && level.first < index) {
        ++level.first;
        LayOutLevel(level);
    }
}

// Scrolls a level by `pages` screens of items (negative: up).
void ScrollLevel(MenuLevel& level, int pages) {
    int shown = 0;
    for (const RECT& r : level.itemRects) shown += Shown(r);
    // One item of the old screen stays visible: with 6 shown, a page moves by 5. It is at least 1,
    // so the arrow still works when a single item fits.
    const int step = std::max(1, shown - 1) * pages;
    if (step > 0 && LayOutLevel(level)) return;  // the last item shows already
    // The last screen is a full one: it ends with the last item.
    int most = static_cast<int>(level.sizes.size()), room = level.down.top - level.up.bottom;
    // Walks back from the end while whole items fit. With 12 items of height 20 and a room of 100,
    // five fit and `most` becomes 7, the furthest `first` may go when paging down.
    while (most > 0 && room - level.sizes[static_cast<size_t>(most - 1)].cy >= 0)
        room -= level.sizes[static_cast<size_t>(--most)].cy;
    level.first = std::clamp(level.first + step, 0, most);
    LayOutLevel(level);
    if (IsWindow(level.window)) InvalidateRect(level.window, nullptr, FALSE);
}

// Opens a level for `menu`. `anchor` is the point, `flags` the alignment.
// A submenu opens beside its entry `beside` (screen coordinates).
bool OpenLevel(HMENU menu, POINT anchor, UINT flags, const RECT* beside) {
    MenuTracking& t = *g_tracking;
    if (!FindMenu(menu)) return false;
    // The owner may fill or change the menu in answer to this message, so it has to come before
    // the measuring.
    if (!(flags & TPM_NONOTIFY) && t.owner)
        SendMessageW(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), static_cast<LPARAM>(t.levels.size()));
    // The handler may have ended the menu, in which case no window must appear.
    if (!g_tracking || g_tracking->done) return false;
    int width = 0;
    const std::vector<SIZE> sizes = MeasureMenuItems(menu, t.owner, width);
    const int k = Scale();
    const int border = 1;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    MenuLevel level;
    level.menu = menu;
    level.sizes = sizes;
    // Never wider than the screen: owner-drawn items fit their text to the
    // rectangle they are given.
    level.width = std::min(width, sw - 2 * border);
    // Margins of 2 * k lie above and below the items. With k = 1, four items of height 20 give y =
    // 82 and a window height of 86 including both borders.
    int y = 2 * k;
    for (const SIZE& s : sizes) y += s.cy;
    const int cw = level.width + 2 * border;
    int ch = y + 2 * k + 2 * border;
    if (ch > sh) {
        level.scrolls = true;
        ch = sh;
    }
    const int clientHeight = ch - 2 * border;
    // Without scrolling both arrow rows have no height.
    level.up = RECT{0, 0, level.width, level.scrolls ? 14 * k : 0};
    level.down = RECT{0, level.scrolls ? clientHeight - 14 * k : clientHeight, level.width, clientHeight};
    LayOutLevel(level);
    int x = anchor.x, top = anchor.y;
    if (beside) {
        // The submenu overlaps its entry by 2 * k, and its top is raised by margin and border so
        // that its first item lines up with the entry. If it would pass the right edge it flips to
        // the left: on a 240 wide screen with k = 1, an entry from 100 to 180 and a window 90
        // wide, x = 178 would end at 268, so x becomes 12.
        x = beside->right - 2 * k;
        top = beside->top - 2 * k - border;
        if (x + cw > sw) x = std::max(0, static_cast<int>(beside->left) - cw + 2 * k);
    } else {
        if (flags & TPM_RIGHTALIGN) {
            x -= cw;
        } else if (flags & TPM_CENTERALIGN) {
            x -= cw / 2;
        }
        if (flags & TPM_BOTTOMALIGN) {
            top -= ch;
        } else if (flags & TPM_VCENTERALIGN) {
            top -= ch / 2;
        }
    }
    // std::clamp needs its upper bound not to be below the lower one, which the inner max ensures.
    x = std::clamp(x, 0, std::max(0, sw - cw));
    top = std::clamp(top, 0, std::max(0, sh - ch));
    HWND w = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, u"#32768", u"", WS_POPUP | WS_BORDER,
                             x, top, cw, ch, t.owner, nullptr, nullptr, nullptr);
    if (!w) return false;
    level.window = w;
    // A highlighted item (MFS_HILITE) is where the menu opens.
    if (Menu* m = FindMenu(menu)) {
        for (size_t i = 0; i < m->items.size(); ++i) {
            if ((m->items[i].state & MFS_HILITE) && !m->items[i].Separator()) {
                level.hot = static_cast<int>(i);
                break;
            }
        }
    }
    RevealItem(level, level.hot);
    // This may move the whole vector, so references to levels taken before a call to OpenLevel
    // must not be used after it. It comes before ShowWindow because painting looks the level up by
    // its window.
    t.levels.push_back(std::move(level));
    ShowWindow(w, SW_SHOWNOACTIVATE);
    // The root window holds the capture whichever level is deepest, so stylus input outside the
    // menu windows still reaches the loop; HitTest then finds the level by position.
    SetCapture(t.levels[0].window);
    return true;
}

void Redraw(MenuLevel& level) {
    if (IsWindow(level.window)) InvalidateRect(level.window, nullptr, FALSE);
}

void SetHot(size_t levelIndex, int item) {
    MenuLevel& level = g_tracking->levels[levelIndex];
    if (level.hot == item) return;
    level.hot = item;
    Redraw(level);
}

MenuItem* ItemAt(const MenuLevel& level, int index) {
    Menu* m = FindMenu(level.menu);
    // The negative hit codes for arrows and empty space end here as null too, and so does a handle
    // whose menu was destroyed.
    if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return nullptr;
    return &m->items[static_cast<size_t>(index)];
}

// Opens the submenu of the hot item of a level, closing deeper levels.
void OpenSubmenuOf(size_t levelIndex, bool selectFirst) {
    MenuLevel& level = g_tracking->levels[levelIndex];
    MenuItem* it = ItemAt(level, level.hot);
    if (!it || !it->sub || it->Disabled()) return;
    // Already open: a stylus moving within the entry must not close and reopen its submenu.
    if (g_tracking->levels.size() > levelIndex + 1 && g_tracking->levels[levelIndex + 1].menu == it->sub) return;
    CloseLevelsFrom(levelIndex + 1);
    RECT r = g_tracking->levels[levelIndex].itemRects[static_cast<size_t>(g_tracking->levels[levelIndex].hot)];
    POINT o{0, 0};
    ClientToScreen(g_tracking->levels[levelIndex].window, &o);
    r = Offset(r, o.x, o.y);
    // Copied first, because OpenLevel lets the owner change the menu and `it` may no longer be
    // valid afterwards.
    const HMENU sub = it->sub;
    if (OpenLevel(sub, POINT{r.right, r.top}, 0, &r) && selectFirst) {
        Menu* m = FindMenu(sub);
        for (size_t i = 0; m && i < m->items.size(); ++i) {
            if (!m->items[i].Separator()) {
                // Used when opening by key, so that the arrow keys have a starting point. It
                // replaces a hot item that OpenLevel took from MFS_HILITE.
                SetHot(g_tracking->levels.size() - 1, static_cast<int>(i));
                break;
            }
        }
    }
}

void Choose(const MenuItem& it) {
    // Picking one of these leaves the menu open, as `done` stays false.
    if (it.Disabled() || it.Separator() || it.sub) return;
    g_tracking->chosen = it.id;
    g_tracking->done = true;
}

// The level and item under a screen point; level -1 when outside all.
std::pair<int, int> HitTest(POINT p) {
    // Deepest level first, since a submenu overlaps its parent and lies on top.
    for (int l = static_cast<int>(g_tracking->levels.size()) - 1; l >= 0; --l) {
        const MenuLevel& level = g_tracking->levels[static_cast<size_t>(l)];
        RECT wr;
        if (!GetWindowRect(level.window, &wr) || !Inside(wr, p)) continue;
        POINT c = p;
        ScreenToClient(level.window, &c);
        if (level.scrolls && Inside(level.up, c)) return {l, kUpArrow};
        if (level.scrolls && Inside(level.down, c)) return {l, kDownArrow};
        for (size_t i = 0; i < level.itemRects.size(); ++i) {
            if (Inside(level.itemRects[i], c)) return {l, static_cast<int>(i)};
        }
        // Inside the window but on its border or margin: the level counts as hit, so a tap here
        // does not dismiss the menu.
        return {l, -1};
    }
    return {-1, -1};
}

void OnStylus(UINT message, POINT screen) {
    const auto [l, item] = HitTest(screen);
    if (l < 0) {
        if (message == WM_LBUTTONDOWN) g_tracking->done = true;  // a tap outside dismisses
        return;
    }
    const size_t li = static_cast<size_t>(l);
    if (item == kUpArrow || item == kDownArrow) {
        if (message == WM_LBUTTONDOWN) ScrollLevel(g_tracking->levels[li], item == kUpArrow ? -1 : 1);
        return;
    }
    if (message == WM_LBUTTONDOWN) {
        g_tracking->sawDown = true;
        g_tracking->coveredLevel = -1;
    }
    // Moves count only while the stylus is down; hovering changes neither the highlight nor the
    // open submenus.
    if (message == WM_MOUSEMOVE && !(GetKeyState(VK_LBUTTON) & 0x8000)) return;
    // Say a press on item 2 of level 0 opens level 1 with its item 0 under the stylus: (1, 0) is
    // stored as covered. Lifting there chooses nothing. Sliding to item 1 clears the mark, and
    // after that even a return to item 0 and a lift chooses it.
    const bool onCovered = l == g_tracking->coveredLevel && item == g_tracking->coveredItem;
    if (!onCovered) g_tracking->coveredLevel = -1;
    MenuItem* it = ItemAt(g_tracking->levels[li], item);
    if (it && it->Separator()) it = nullptr;
    SetHot(li, it ? item : -1);
    if (message == WM_LBUTTONUP) {
        g_tracking->coveredLevel = -1;
        if (it && g_tracking->sawDown && !it->sub && !onCovered) Choose(*it);
        return;
    }
    if (it && it->sub) {
        OpenSubmenuOf(li, false);
        // On a narrow screen the submenu may open over the stylus.
        const auto [cl, ci] = HitTest(screen);
        // A deeper level than the one just hit can only be the submenu that now lies over the
        // stylus.
        if (cl > l) {
            g_tracking->coveredLevel = cl;
            g_tracking->coveredItem = ci;
        }
    } else if (g_tracking->levels.size() > li + 1) {
        // A plain item, a separator or empty space in this level closes the submenus beyond it.
        CloseLevelsFrom(li + 1);
    }
}

void MoveHot(int step) {
    const size_t li = g_tracking->levels.size() - 1;
    MenuLevel& level = g_tracking->levels[li];
    Menu* m = FindMenu(level.menu);
    if (!m || m->items.empty()) return;
    const int n = static_cast<int>(m->items.size());
    int i = level.hot;
    for (int tries = 0; tries < n; ++tries) {
        // Wraps at both ends: with n = 5, down from 4 gives 0 and up from 0 gives (0 - 1 + 5) % 5
        // = 4. With nothing hot, down starts at the first item and up at the last. Disabled items
        // are stopped at, separators are not, and the limit of n tries ends the search in a menu
        // of separators alone.
        i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        if (!m->items[static_cast<size_t>(i)].Separator()) {
            const int first = level.first;
            RevealItem(level, i);
            // SetHot redraws only when the hot item changes, so a scroll needs its own redraw.
            if (level.first != first) Redraw(level);
            SetHot(li, i);
            return;
        }
    }
}

void OnKey(WPARAM vk) {
    // Keys act on the deepest level. There is at least one while the loop runs: the root opens
    // before it, and the keys close a level only when li is above 0.
    const size_t li = g_tracking->levels.size() - 1;
    MenuLevel& level = g_tracking->levels[li];
    switch (vk) {
        case VK_UP: MoveHot(-1); break;
        case VK_DOWN: MoveHot(1); break;
        case VK_RIGHT: OpenSubmenuOf(li, true); break;
        case VK_LEFT:
            if (li > 0) CloseLevelsFrom(li);
            break;
        case VK_ESCAPE:
            if (li > 0) {
                CloseLevelsFrom(li);
            } else {
                g_tracking->done = true;
            }
            break;
        case VK_RETURN:
            if (MenuItem* it = ItemAt(level, level.hot)) {
                if (it->sub) {
                    OpenSubmenuOf(li, true);
                } else {
                    Choose(*it);
                }
            }
            break;
        default: break;
    }
}

}  // namespace

MenuTracking* ActiveMenuTracking() { return g_tracking.get(); }

bool LayOutLevel(MenuLevel& level) {
    const int k = Scale();
    const int top = level.scrolls ? level.up.bottom : 2 * k;
    const int bottom = level.scrolls ? level.down.top : std::numeric_limits<int>::max();
    // Clears every rectangle first, so items before `first` or past the bottom are left empty,
    // which the other code reads as not shown.
    level.itemRects.assign(level.sizes.size(), RECT{});
    int y = top;
    bool full = false;
    for (size_t i = static_cast<size_t>(std::max(0, level.first)); i < level.sizes.size() && !full; ++i) {
        const int h = level.sizes[i].cy;
        // An item that would be cut off is left out whole, except the first, which is placed even
        // if too tall so that a level always shows something. With rows from 14 to 86 and items of
        // height 20, three fit; the fourth would end at 94, and the result is false.
        if (y + h > bottom && static_cast<int>(i) > level.first) {
            full = true;
            break;
        }
        level.itemRects[i] = RECT{0, y, level.width, y + h};
        y += h;
    }
    return !full;
}

MenuLevel* LevelOfWindow(HWND hwnd) {
    if (!g_tracking) return nullptr;
    for (MenuLevel& l : g_tracking->levels) {
        // The pointer leads into the vector and holds only until a level is opened or closed.
        if (l.window == hwnd) return &l;
    }
    return nullptr;
}

}  // namespace gui

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
    if (!gui::FindMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // Also refuses a call made by the owner from a handler that runs during tracking.
    if (gui::g_tracking) return FALSE;  // one menu at a time
    gui::EnsureMenuClass();
    gui::g_tracking = std::make_unique<gui::MenuTracking>();
    gui::g_tracking->owner = owner;
    if (!gui::OpenLevel(menu, POINT{x, y}, flags, nullptr)) {
        gui::CloseLevelsFrom(0);
        gui::g_tracking.reset();
        return FALSE;
    }
    MSG m;
    bool quit = false;
    while (gui::g_tracking && !gui::g_tracking->done) {
        // Checked before each wait, so a menu does not outlive an owner that was destroyed or
        // hidden by a dispatched message.
        if (owner && (!IsWindow(owner) || !IsWindowVisible(owner))) break;
        // WM_QUIT was meant for the outer loop. It is remembered here and posted again after the
        // windows are closed.
        if (!GetMessageW(&m, nullptr, 0, 0)) {
            quit = true;
            break;
        }
        if (!gui::g_tracking || gui::g_tracking->done) {
            // Ended from inside (EndMenu): what was retrieved still goes on.
            if (m.message < WM_KEYFIRST || m.message > WM_KEYLAST) DispatchMessageW(&m);
            break;
        }
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
            // Stylus messages are taken by screen position and not dispatched, so neither the
            // owner nor the menu windows see them.
            gui::OnStylus(m.message, m.pt);
        } else if (m.message == WM_KEYDOWN) {
            gui::OnKey(m.wParam);
        } else if (m.message == WM_KEYUP || m.message == WM_CHAR) {
            // taken by the menu
        } else {
            // Painting, timers and the like go on as usual while the menu is up.
            DispatchMessageW(&m);
        }
    }
    // Read before the reset below frees the tracking.
    UINT chosen = gui::g_tracking ? gui::g_tracking->chosen : 0;
    if (gui::g_tracking) {
        gui::CloseLevelsFrom(0);  // the capture goes with the menu windows
        gui::g_tracking.reset();
    }
    if (quit) PostQuitMessage(static_cast<int>(m.wParam));
    if (owner && !IsWindow(owner)) chosen = 0;
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    // Posted, not sent, so the command is handled after this call has returned. Without
    // TPM_RETURNCMD the result is TRUE even when nothing was chosen; with it, 0 means no choice.
    if (chosen && owner) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

BOOL EndMenu() {
    if (!gui::g_tracking) return FALSE;
    gui::g_tracking->done = true;
    gui::g_tracking->chosen = 0;
    // The loop may be blocked in GetMessageW; this empty message wakes it so that it sees `done`.
    PostMessageW(nullptr, WM_NULL, 0, 0);
    return TRUE;
}
