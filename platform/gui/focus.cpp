/*
 * Tracks which window has the keyboard focus, which top-level window is active and which window
 * holds the capture, all in one shared FocusState. SetFocus activates the target's top-level
 * window first, and Activate reorders windows and tells the old and new ones. The state is changed
 * before the messages about it are sent, so handlers see the new values. Handlers may also move
 * the focus or destroy windows, which is why state and window records are checked again between
 * messages.
 */
#include "gui/focus.h"
#include "gui/foreign_window.h"
#include "gui/shell_hooks.h"

#include "gui/paint.h"
#include "gui/window_tree.h"

#include <platform/kernel.h>

namespace gui {

FocusState& FocusState::Get() {
    static FocusState state;
    return state;
}

namespace {

bool InSubtree(HWND h, const Window& root) {
    if (!h) return false;
    if (h == root.handle) return true;
    const Window* w = FindWindowRecord(h);
    return w && IsDescendant(root, *w);
}

bool CanActivate(const Window& w) { return !w.Child() && w.Visible() && !(w.exStyle & WS_EX_NOACTIVATE); }

}  // namespace

// The owner comes first, so closing a dialog leads back to the window it belongs to. Windows being
// destroyed are skipped, as they would have to be replaced again at once.
HWND NextActiveAfter(HWND leaving) {
    const Window* l = FindWindowRecord(leaving);
    if (l && l->owner) {
        const Window* o = FindWindowRecord(l->owner);
        if (o && CanActivate(*o) && !o->destroying) return o->handle;
    }
    for (HWND h : WindowTable::Get().TopLevel()) {
        const Window* w = FindWindowRecord(h);
        if (h != leaving && w && CanActivate(*w) && !w->destroying) return h;
    }
    return nullptr;
}

void Activate(HWND top, WORD how) {
    FocusState& fs = FocusState::Get();
    Window* w = FindWindowRecord(top);
    if (!w || w->Child()) return;
    if (BringToFront(*w)) {
        // What was covered shows now: the window and its owned windows.
        for (HWND h : WindowTable::Get().TopLevel()) {
            const Window* o = FindWindowRecord(h);
            if (o && (h == top || o->owner == top) && o->Visible()) InvalidateScreenArea(ScreenRect(*o));
        }
    }
    // The window may have been raised above even though it was active already, but no activation
    // messages are repeated.
    if (fs.active == top) return;
    const HWND old = fs.active;
    fs.active = top;
    if (old && FindWindowRecord(old))
        SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
    // The old window's handler may have activated something else or destroyed this window, in
    // which case this message would be false.
    if (fs.active == top && FindWindowRecord(top))
        SendMessageW(top, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(old));
    RunForegroundChangedHook(fs.active);
}

// Capture and focus are dropped for the whole subtree, but activation is compared with the window
// itself, since child windows are never active.
void ForgetSubtree(Window& w, bool destroying) {
    FocusState& fs = FocusState::Get();
    const HWND self = w.handle;
    if (InSubtree(fs.capture, w)) fs.capture = nullptr;
    if (InSubtree(fs.focus, w)) {
        if (destroying) {
            // Cleared silently: a window under destruction gets no WM_KILLFOCUS from here.
            fs.focus = nullptr;
        } else {
            // Hiding the focus: it moves to the parent, as the handheld does.
            HWND parent = w.parent;
            SetFocus(parent);
        }
    }
    if (fs.active == self) {
        // Cleared before a successor is activated, so Activate finds no old window and sends none
        // of its deactivation messages to the leaving one.
        fs.active = nullptr;
        if (HWND next = NextActiveAfter(self)) {
            Activate(next, WA_ACTIVE);
        } else {
            RunForegroundChangedHook(nullptr);
        }
    }
}

}  // namespace gui

using gui::FindWindowRecord;
using gui::FocusState;
using gui::Window;

HWND SetFocus(HWND hwnd) {
    FocusState& fs = FocusState::Get();
    const HWND old = fs.focus;
    if (hwnd) {
        Window* w = FindWindowRecord(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // A disabled ancestor is enough to refuse the focus, and the current focus then stays
        // where it is.
        if (!gui::EnabledWithAncestors(*w)) return nullptr;
        Window* top = gui::TopLevelOf(*w);
        if (fs.active != top->handle) gui::Activate(top->handle, WA_ACTIVE);
        if (!FindWindowRecord(hwnd)) return old;
    }
    if (fs.focus == hwnd) return old;
    // Read again because activation handlers may have moved the focus. WM_KILLFOCUS goes to the
    // window that has it now, while the caller gets the one from the start of the call.
    const HWND previous = fs.focus;
    fs.focus = hwnd;
    if (previous && FindWindowRecord(previous)) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have set another focus or destroyed the target, so both are
    // tested before it is told.
    if (hwnd && fs.focus == hwnd && FindWindowRecord(hwnd))
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    if (hwnd && fs.focus == hwnd && FindWindowRecord(hwnd)) gui::RunFocusMovedHook(hwnd);
    return old;
}

HWND GetFocus() { return FocusState::Get().focus; }

BOOL SetForegroundWindow(HWND hwnd) {
    // The lowest bit asks to bring the owned windows too; ours always come.
    hwnd = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(hwnd) & ~uintptr_t{3});
    Window* w = FindWindowRecord(hwnd);
    if (!w) {
        // A handle without a record here may stand for a window of another process, so the
        // provider is asked before the call fails.
        if (gui::ForegroundForeignWindow(hwnd)) return TRUE;
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    gui::Activate(gui::TopLevelOf(*w)->handle, WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow() { return FocusState::Get().active; }

HWND SetActiveWindow(HWND hwnd) {
    const HWND old = FocusState::Get().active;
    Window* w = FindWindowRecord(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    gui::Activate(gui::TopLevelOf(*w)->handle, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() { return FocusState::Get().active; }

HWND SetCapture(HWND hwnd) {
    FocusState& fs = FocusState::Get();
    const HWND old = fs.capture;
    if (!FindWindowRecord(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Taking the capture again is not a change, so the window gets no WM_CAPTURECHANGED.
    if (old == hwnd) return old;
    fs.capture = hwnd;
    if (old && FindWindowRecord(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    FocusState& fs = FocusState::Get();
    const HWND old = fs.capture;
    fs.capture = nullptr;
    if (old && FindWindowRecord(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return FocusState::Get().capture; }

// Returns whether the window was disabled before the call, not whether the call succeeded.
// WM_ENABLE is sent on a real change only.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const BOOL wasDisabled = w->Enabled() ? FALSE : TRUE;
    if ((enable != FALSE) == w->Enabled()) return wasDisabled;
    if (enable) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        // Set before the focus is taken away, so a WM_KILLFOCUS handler that tries to set the
        // focus back here is refused by SetFocus.
        w->style |= WS_DISABLED;
        FocusState& fs = FocusState::Get();
        if (fs.focus == hwnd) SetFocus(nullptr);
        if (fs.capture == hwnd) ReleaseCapture();
    }
    // The focus and capture handlers above may have destroyed the window.
    if (FindWindowRecord(hwnd)) SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}
