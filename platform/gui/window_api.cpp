// Creating and destroying windows, their geometry, text and window longs.
#include "gui/class_registry.h"
#include "gui/focus.h"
#include "gui/foreign_window.h"
#include "gui/hot_keys.h"
#include "gui/paint.h"
#include "gui/shell_hooks.h"
#include "gui/timers.h"
#include "gui/window_tree.h"

#include "gdi/surface.h"

#include <platform/kernel.h>

#include <algorithm>
#include <cstring>

using gui::FindWindowRecord;
using gui::Window;

namespace {

// Lookup for calls that must report a bad handle through the last error. Code that expects a
// window to have vanished uses FindWindowRecord instead.
Window* Need(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// Reports the client size, without the border. Takes a handle, not a record, because an earlier
// message may have destroyed the window.
void SendSize(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    const RECT c = gui::ClientRect(*w);
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
}

// Reports the client area's corner, so the border is added to the window's own. The casts keep the
// low 16 bits of negative positions: left -5 with a border of 1 gives -4, sent as 0xFFFC.
void SendMove(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    const int b = w->Border();
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(w->rect.left + b), static_cast<WORD>(w->rect.top + b)));
}

// Preorder list of a window and all its descendants.
void CollectSubtree(HWND h, std::vector<HWND>& out) {
    // Stale handles are skipped. As parents come before their children here, walking the list
    // backwards visits children first, which DestroyWindow depends on.
    Window* w = FindWindowRecord(h);
    if (!w) return;
    out.push_back(h);
    for (HWND c : w->children) CollectSubtree(c, out);
}

// Must run while the record still describes its old place, since the list to erase from is found
// through the record.
void Unlink(Window& w) {
    std::vector<HWND>& list = gui::SiblingList(w);
    std::erase(list, w.handle);
}

// Releases what refers to the window before the record itself goes. It does not unlink the handle
// from its siblings; DestroyWindow does that for the root.
void FreeRecord(HWND h) {
    Window* w = FindWindowRecord(h);
    if (!w) return;
    gui::TimerList::Get().KillAll(h);
    gui::HotKeyTable::Get().UnregisterAll(h);
    if (w->cls) --w->cls->windowCount;
    gui::WindowTable::Get().Free(h);
}

}  // namespace

// Validates class and parent, fills a record, links it into the z-order and only then sends
// WM_CREATE, so the handler can already use the handle. WM_SIZE, WM_MOVE and showing follow. After
// each message the window may be gone, so the code goes back to the handle and no longer touches
// the record pointer.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    gui::WindowClass* cls = gui::ClassRegistry::Get().Find(className);
    if (!cls) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    Window* parentRecord = parent ? FindWindowRecord(parent) : nullptr;
    if (parent && !parentRecord) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (child && !parentRecord) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    // Applies to owners as well as parents. The mark is set on a descendant only when its
    // WM_DESTROY is due, so until then a handler can still create windows under it.
    if (parentRecord && parentRecord->destroying) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const gdi::Surface& screen = gdi::ScreenSurface();
    // A default x overrides y too, and a default width overrides height; a default y or height by
    // itself is not looked for.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : screen.width;
        height = child ? 0 : screen.height;
    }
    Window* w = gui::WindowTable::Get().Create();
    if (!w) {
        SetLastError(ERROR_NO_SYSTEM_RESOURCES);
        return nullptr;
    }
    const HWND hwnd = w->handle;
    w->cls = cls;
    // Balanced by the decrement in FreeRecord.
    ++cls->windowCount;
    w->proc = cls->proc;
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE);  // shown after WM_CREATE
    w->exStyle = exStyle;
    // Negative sizes become 0 in the record, while the CREATESTRUCT below carries the sizes as
    // requested.
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w->text = windowName && !IS_INTRESOURCE(windowName) ? std::u16string(windowName) : std::u16string();
    w->instance = instance;
    // Sized once from the class and zeroed; AccessLong checks its offsets against this length.
    w->extra.assign(static_cast<size_t>(cls->windowExtra), 0);
    if (child) {
        w->parent = parent;
        // For a child the menu argument carries the control's identifier, which GetDlgItem
        // searches for.
        w->id = static_cast<LONG_PTR>(reinterpret_cast<uintptr_t>(menu));
        parentRecord->children.push_back(hwnd);  // new children go behind their siblings
    } else {
        // A control passed as parent is replaced by its top-level window, so owners are top-level
        // windows.
        if (parentRecord) w->owner = gui::TopLevelOf(*parentRecord)->handle;
        gui::WindowTable::Get().TopLevel().insert(gui::WindowTable::Get().TopLevel().begin(), hwnd);
        gui::KeepTopmostInFront();
    }
    gui::WindowTable::Get().LayoutChanged();

    // Lives on this stack frame, so a handler may use it only during WM_CREATE. Its style still
    // includes WS_VISIBLE, although the record's does not yet.
    CREATESTRUCTW cs{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    // A handler refuses creation by returning -1. The window then gets the full destruction
    // sequence, including WM_DESTROY.
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // The handler may have destroyed its own window and still returned success.
    if (!FindWindowRecord(hwnd)) return nullptr;
    SendSize(hwnd);
    SendMove(hwnd);
    if ((style & WS_VISIBLE) && FindWindowRecord(hwnd)) ShowWindow(hwnd, SW_SHOW);
    return FindWindowRecord(hwnd) ? hwnd : nullptr;
}

// Destroys owned windows, hides the window, sends WM_DESTROY from the top down and WM_NCDESTROY
// from the bottom up, then frees the records. Handlers run in between and may create or destroy
// windows, so the tree is collected again after each stage and records are looked up anew by
// handle.
BOOL DestroyWindow(HWND hwnd) {
    Window* w = Need(hwnd);
    if (!w) return FALSE;
    // A handler destroying a window already on its way out gets success at once; the outer call
    // finishes the work.
    if (w->destroying) return TRUE;
    w->destroying = true;

    // Owned windows go first.
    std::vector<HWND> owned;
    // Handles are copied first, because destroying a window changes the list being walked.
    for (HWND h : gui::WindowTable::Get().TopLevel()) {
        const Window* o = FindWindowRecord(h);
        if (o && o->owner == hwnd) owned.push_back(h);
    }
    for (HWND h : owned) DestroyWindow(h);

    // Handlers of the owned windows have run, so the old pointer may dangle.
    w = FindWindowRecord(hwnd);
    if (!w) return TRUE;
    // Taken while the window is still visible and has a record; both are needed for the repaint at
    // the very end.
    const bool shown = gui::ShownOnScreen(*w);
    const RECT area = gui::ScreenRect(*w);
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    gui::WindowTable::Get().LayoutChanged();
    gui::ClearInvalidTree(*w);
    gui::ForgetSubtree(*w, true);

    // WM_DESTROY parent first, then the children; windows a handler creates
    // under a dying parent are taken along.
    std::vector<HWND> told;
    // Repeats until a pass finds nobody new. With parent P and children A and C, suppose A's
    // handler creates D under C: the first pass tells P, A and C, the second finds D, and the
    // third finds nothing and ends the loop. The told list keeps a window from hearing WM_DESTROY
    // twice.
    for (bool more = true; more;) {
        more = false;
        std::vector<HWND> subtree;
        CollectSubtree(hwnd, subtree);
        for (HWND h : subtree) {
            if (std::find(told.begin(), told.end(), h) != told.end()) continue;
            Window* d = FindWindowRecord(h);
            if (!d) continue;
            d->destroying = true;
            told.push_back(h);
            more = true;
            SendMessageW(h, WM_DESTROY, 0, 0);
        }
    }
    std::vector<HWND> subtree;
    CollectSubtree(hwnd, subtree);
    // Backwards through the preorder list, so children hear WM_NCDESTROY while their parents'
    // records still exist.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        if (FindWindowRecord(*it)) SendMessageW(*it, WM_NCDESTROY, 0, 0);
    }
    subtree.clear();
    // The WM_NCDESTROY handlers may have changed the tree, so the list to free is built afresh.
    CollectSubtree(hwnd, subtree);
    if (Window* root = FindWindowRecord(hwnd)) {
        gui::ForgetSubtree(*root, true);
        // Only the root has to leave a list that outlives this call; the descendants' lists
        // disappear with their parents' records.
        Unlink(*root);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) FreeRecord(*it);
    gui::WindowTable::Get().LayoutChanged();
    // Comes last, when the window no longer counts in the layout, so the repaint goes to what lay
    // behind it.
    if (shown) gui::InvalidateScreenArea(area);
    return TRUE;
}

// A stale handle is an ordinary question here, so the last error is left alone, as in the three
// queries below.
BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
    const Window* w = FindWindowRecord(hwnd);
    return w && gui::ShownOnScreen(*w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const Window* w = FindWindowRecord(hwnd);
    return w && w->Enabled() ? TRUE : FALSE;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    const Window* p = FindWindowRecord(parent);
    const Window* w = FindWindowRecord(hwnd);
    return p && w && gui::IsDescendant(*p, *w) ? TRUE : FALSE;
}

// A top-level window answers with its owner. Null can mean either no parent or a bad handle; only
// the latter sets the last error.
HWND GetParent(HWND hwnd) {
    const Window* w = Need(hwnd);
    if (!w) return nullptr;
    return w->Child() ? w->parent : w->owner;
}

// Moves the window between sibling lists and switches WS_CHILD to match. The rectangle's numbers
// stay the same but now count from the new parent's client area, or from the screen, so the window
// usually jumps. Null is returned on failure and also when the window had no parent.
HWND SetParent(HWND child, HWND newParent) {
    Window* w = Need(child);
    Window* p = newParent ? Need(newParent) : nullptr;
    // Refuses the window itself or one of its descendants as parent, which would close the tree
    // into a loop.
    if (!w || (newParent && !p) || (p && (p == w || gui::IsDescendant(*w, *p)))) return nullptr;
    const HWND old = w->parent;
    const bool shown = gui::ShownOnScreen(*w);
    const RECT area = gui::ScreenRect(*w);
    Unlink(*w);
    if (p) {
        w->parent = newParent;
        w->style |= WS_CHILD;
        // Goes in front of its new siblings, unlike a newly created child, which goes behind them.
        p->children.insert(p->children.begin(), child);
    } else {
        w->parent = nullptr;
        w->style &= ~static_cast<DWORD>(WS_CHILD);
        gui::WindowTable::Get().TopLevel().insert(gui::WindowTable::Get().TopLevel().begin(), child);
        gui::KeepTopmostInFront();
    }
    gui::WindowTable::Get().LayoutChanged();
    // Two areas need painting: the place the window left and the one it now covers.
    if (shown) gui::InvalidateScreenArea(area);
    if (gui::ShownOnScreen(*w)) gui::InvalidateScreenArea(gui::ScreenRect(*w));
    return old;
}

// Child and owner come from the record itself, the other commands from the sibling list. As that
// list runs front to back, GW_HWNDNEXT steps towards the back.
HWND GetWindow(HWND hwnd, UINT command) {
    Window* w = Need(hwnd);
    if (!w) return nullptr;
    if (command == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (command == GW_OWNER) return w->owner;
    const std::vector<HWND>& list = gui::SiblingList(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (command) {
        case GW_HWNDFIRST: return list.empty() ? nullptr : list.front();
        case GW_HWNDLAST: return list.empty() ? nullptr : list.back();
        case GW_HWNDNEXT: return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
        case GW_HWNDPREV: return (it == list.end() || it == list.begin()) ? nullptr : *(it - 1);
        default: return nullptr;
    }
}

// Searches direct children only; among equal identifiers the frontmost wins.
HWND GetDlgItem(HWND dialog, int id) {
    const Window* w = Need(dialog);
    if (!w) return nullptr;
    for (HWND c : w->children) {
        const Window* cw = FindWindowRecord(c);
        if (cw && cw->id == id) return c;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    const Window* w = Need(hwnd);
    return w ? static_cast<int>(w->id) : 0;
}

// Goes front to back through the top-level windows, skipping those being destroyed. A null
// argument matches everything, and the title must be exactly equal. Foreign windows are asked only
// when none of these match.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    for (HWND h : gui::WindowTable::Get().TopLevel()) {
        const Window* w = FindWindowRecord(h);
        if (!w || w->destroying) continue;
        if (className) {
            // The name is resolved to its class record so that windows are compared by pointer; an
            // unregistered name gives null and matches none of them.
            const gui::WindowClass* c = gui::ClassRegistry::Get().Find(className);
            if (c != w->cls) continue;
        }
        if (windowName && w->text != windowName) continue;
        return h;
    }
    return gui::FindForeignWindow(className ? className : u"", windowName ? windowName : u"");
}

HWND WindowFromPoint(POINT point) { return gui::WindowAt(point); }

// The point is in the parent's client coordinates, as are the children's rectangles. Outside the
// client area the answer is null, and where no child lies it is the parent. Only direct children
// are tested, hidden and disabled ones included. Right and bottom edges are excluded: in a client
// area 100 wide, x = 100 is outside.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
    Window* p = Need(parent);
    if (!p) return nullptr;
    const RECT c = gui::ClientScreenRect(*p);
    if (point.x < 0 || point.y < 0 || point.x >= c.right - c.left || point.y >= c.bottom - c.top) return nullptr;
    for (HWND h : p->children) {
        const Window* cw = FindWindowRecord(h);
        if (cw && point.x >= cw->rect.left && point.x < cw->rect.right && point.y >= cw->rect.top &&
            point.y < cw->rect.bottom)
            return h;
    }
    return parent;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// Applies position, size, z-order and visibility to the record first, then invalidates, and sends
// messages last, because handlers may move or destroy the window. MoveWindow, BringWindowToTop and
// maximizing in ShowWindow come through here.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = Need(hwnd);
    if (!w) return FALSE;
    const bool shownBefore = gui::ShownOnScreen(*w);
    const RECT oldScreen = gui::ScreenRect(*w);
    const RECT old = w->rect;
    RECT r = old;
    if (!(flags & SWP_NOMOVE)) r = RECT{x, y, x + (old.right - old.left), y + (old.bottom - old.top)};
    // Sizes are laid from the corner chosen above, so moving and sizing combine freely. From
    // {10,20,110,70} with SWP_NOMOVE and a size of 50x30 comes {10,20,60,50}: sized is true, moved
    // is false.
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + std::max(cx, 0);
        r.bottom = r.top + std::max(cy, 0);
    }
    const bool moved = r.left != old.left || r.top != old.top;
    const bool sized = (r.right - r.left) != (old.right - old.left) || (r.bottom - r.top) != (old.bottom - old.top);
    bool changed = moved || sized;
    w->rect = r;

    if (!(flags & SWP_NOZORDER)) {
        std::vector<HWND>& list = gui::SiblingList(*w);
        const auto pos = std::find(list.begin(), list.end(), hwnd) - list.begin();
        // The topmost flag is changed before the reordering, since KeepTopmostInFront runs at the
        // end of this block.
        if (!w->Child() && insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
        if (!w->Child() && insertAfter == HWND_NOTOPMOST) w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
        if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) {
            if (pos != 0 && gui::BringToFront(*w)) changed = true;
        } else if (insertAfter == HWND_BOTTOM) {
            if (static_cast<size_t>(pos) + 1 != list.size()) {
                std::erase(list, hwnd);
                list.push_back(hwnd);
                changed = true;
            }
        } else if (insertAfter != HWND_NOTOPMOST && insertAfter != hwnd) {
            // A handle that is not a sibling leaves the order as it was.
            auto after = std::find(list.begin(), list.end(), insertAfter);
            if (after != list.end()) {
                std::erase(list, hwnd);
                // Erasing invalidated the iterator, so the position is searched again. Moving A
                // behind C in A, B, C, D gives B, C, D and then B, C, A, D.
                after = std::find(list.begin(), list.end(), insertAfter);
                list.insert(after + 1, hwnd);
                changed = true;
            }
        }
        if (!w->Child() && gui::KeepTopmostInFront()) changed = true;
    }
    if ((flags & SWP_SHOWWINDOW) && !w->Visible()) {
        w->style |= WS_VISIBLE;
        changed = true;
    }
    if ((flags & SWP_HIDEWINDOW) && w->Visible()) {
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        gui::ClearInvalidTree(*w);
        changed = true;
    }
    // Must precede the visibility test below, because cached visible regions are valid only for
    // the generation they were computed in.
    if (changed) gui::WindowTable::Get().LayoutChanged();
    const bool shownAfter = gui::ShownOnScreen(*w);
    if (changed && !(flags & SWP_NOREDRAW)) {
        // The old place shows what was behind, the new one shows the window; an unmoved window
        // names the same area twice.
        if (shownBefore) gui::InvalidateScreenArea(oldScreen);
        if (shownAfter) gui::InvalidateScreenArea(gui::ScreenRect(*w));
    }
    if (shownBefore && !shownAfter) gui::ForgetSubtree(*w, false);
    // Sent only for real changes, so repeating the same geometry sends neither message.
    if (sized) SendSize(hwnd);
    if (moved) SendMove(hwnd);
    w = FindWindowRecord(hwnd);
    // Activation needs a visible top-level window and a request that touches the z-order or shows
    // it. A plain move or resize with SWP_NOZORDER therefore leaves the active window alone.
    if (w && !w->Child() && shownAfter && !(flags & SWP_NOACTIVATE) &&
        (!(flags & SWP_NOZORDER) || (flags & SWP_SHOWWINDOW)) && !(w->exStyle & WS_EX_NOACTIVATE))
        gui::Activate(hwnd, WA_ACTIVE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The result is the earlier visibility, not success. It reflects the window's own WS_VISIBLE bit,
// whatever its parents show.
BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = Need(hwnd);
    if (!w) return FALSE;
    const BOOL wasVisible = w->Visible() ? TRUE : FALSE;
    // Minimizing is the same as hiding here.
    if (command == SW_HIDE || command == SW_MINIMIZE) {
        if (!wasVisible) return FALSE;
        SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
        w = FindWindowRecord(hwnd);
        // The WM_SHOWWINDOW handler may have destroyed or already hidden the window.
        if (!w || !w->Visible()) return wasVisible;
        const bool shown = gui::ShownOnScreen(*w);
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        gui::WindowTable::Get().LayoutChanged();
        gui::ClearInvalidTree(*w);
        if (shown) gui::InvalidateScreenArea(gui::ScreenRect(*w));
        gui::ForgetSubtree(*w, false);
        return wasVisible;
    }
    const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
    if (command == SW_MAXIMIZE && !w->Child()) {
        const gdi::Surface& screen = gdi::ScreenSurface();
        // Done before the window is shown, so it first appears at full size; activation is left to
        // the end of ShowWindow.
        SetWindowPos(hwnd, nullptr, 0, 0, screen.width, screen.height, SWP_NOZORDER | SWP_NOACTIVATE);
        w = FindWindowRecord(hwnd);
        if (!w) return wasVisible;
    }
    // A window already visible gets no WM_SHOWWINDOW and no repaint, but can still be activated
    // below.
    if (!wasVisible) {
        SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
        w = FindWindowRecord(hwnd);
        if (!w) return wasVisible;
        w->style |= WS_VISIBLE;
        gui::WindowTable::Get().LayoutChanged();
        if (gui::ShownOnScreen(*w)) gui::InvalidateScreenArea(gui::ScreenRect(*w));
    }
    if (activate && !w->Child() && !(w->exStyle & WS_EX_NOACTIVATE)) gui::Activate(hwnd, WA_ACTIVE);
    return wasVisible;
}

// Without SWP_NOACTIVATE, this also activates a visible top-level window.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    const Window* w = Need(hwnd);
    if (!w || !rect) return FALSE;
    *rect = gui::ClientRect(*w);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    const Window* w = Need(hwnd);
    if (!w || !rect) return FALSE;
    *rect = gui::ScreenRect(*w);
    return TRUE;
}

// The offset is the client area's corner, so the border is already accounted for; ScreenToClient
// subtracts the same corner.
BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    const Window* w = Need(hwnd);
    if (!w || !point) return FALSE;
    const RECT c = gui::ClientScreenRect(*w);
    point->x += c.left;
    point->y += c.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    const Window* w = Need(hwnd);
    if (!w || !point) return FALSE;
    const RECT c = gui::ClientScreenRect(*w);
    point->x -= c.left;
    point->y -= c.top;
    return TRUE;
}

// Null stands for the screen, whose origin is 0,0. With client corners at 10,30 and 4,50 each
// point shifts by 6,-20, and the result packs 6 in the low word and 0xFFEC in the high one. A
// result of 0 means failure or two equal origins.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a{0, 0};
    POINT b{0, 0};
    if (from && !ClientToScreen(from, &a)) return 0;
    if (to && !ClientToScreen(to, &b)) return 0;
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// Goes through WM_SETTEXT so that a window procedure can handle the text itself; the record is not
// written here.
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!Need(hwnd)) return FALSE;
    const BOOL done = SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
    if (done && hwnd == GetActiveWindow()) gui::RunForegroundChangedHook(hwnd);  // the task bar shows it
    return done;
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int size) {
    if (!Need(hwnd) || !text || size <= 0) return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthW(HWND hwnd) {
    if (!Need(hwnd)) return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

namespace {

// The sign is tested before the cast, which would turn a negative index into a huge one. With 8
// extra bytes, index 4 holds a 4-byte value, but an 8-byte one would end at 12 and is refused.
bool ExtraRange(const Window& w, int index, size_t bytes) {
    return index >= 0 && static_cast<size_t>(index) + bytes <= w.extra.size();
}

// Reads or writes one window long; `bytes` is 4 for LONG and 8 for pointers.
LONG_PTR AccessLong(HWND hwnd, int index, bool write, LONG_PTR value, size_t bytes) {
    Window* w = Need(hwnd);
    if (!w) return 0;
    LONG_PTR old = 0;
    switch (index) {
        case GWL_STYLE: {
            // Passing through LONG extends the sign, so a style with the top bit set reads as
            // negative at both widths.
            old = static_cast<LONG_PTR>(static_cast<LONG>(w->style));
            if (write) {
                w->style = static_cast<DWORD>(value);
                // Visibility and border are style bits, so cached visible regions must expire.
                // Nothing is repainted and no message is sent.
                gui::WindowTable::Get().LayoutChanged();
            }
            return old;
        }
        case GWL_EXSTYLE:
            old = static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
            if (write) {
                w->exStyle = static_cast<DWORD>(value);
                gui::WindowTable::Get().LayoutChanged();
            }
            return old;
        case GWL_ID:
            old = w->id;
            if (write) w->id = value;
            return old;
        case GWL_USERDATA:
            old = w->userData;
            if (write) w->userData = value;
            return old;
        case GWL_WNDPROC:
            old = reinterpret_cast<LONG_PTR>(w->proc);
            // A null procedure is ignored, though the old one is still returned.
            if (write && value) w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWL_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->instance);
            if (write) w->instance = reinterpret_cast<HINSTANCE>(value);
            return old;
        // Read only: a value passed for writing is dropped, and SetParent is the way to change the
        // parent.
        case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->Child() ? w->parent : w->owner);
        default: break;
    }
    if (!ExtraRange(*w, index, bytes)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    // Callers choose the byte offset, which need not be aligned, so values are copied with memcpy
    // instead of through a cast pointer.
    BYTE* p = w->extra.data() + index;
    if (bytes == 4) {
        LONG v;
        std::memcpy(&v, p, 4);
        old = v;
        if (write) {
            v = static_cast<LONG>(value);
            std::memcpy(p, &v, 4);
        }
    } else {
        std::memcpy(&old, p, sizeof old);
        if (write) std::memcpy(p, &value, sizeof value);
    }
    return old;
}

}  // namespace

// Carries 32 bits both ways; pointers need the LONG_PTR pair below. As 0 may be a genuine old
// value, only the last error tells a failure apart.
LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(AccessLong(hwnd, index, true, value, 4));
}
LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(AccessLong(hwnd, index, false, 0, 4)); }
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    return AccessLong(hwnd, index, true, value, sizeof(LONG_PTR));
}
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) { return AccessLong(hwnd, index, false, 0, sizeof(LONG_PTR)); }
