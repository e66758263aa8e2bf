// System metrics and the cursor, for the device's screen.
#include "gui/pump.h"

#include "gdi/surface.h"
#include "gui/class_registry.h"
#include "gui/focus.h"
#include "gui/hot_keys.h"
#include "gui/message_queue.h"
#include "gui/timers.h"
#include "gui/window.h"

#include <algorithm>

namespace {

// The cursors are the arrow and the wait cursor; handles are tokens.
HCURSOR ArrowCursor() { return reinterpret_cast<HCURSOR>(uintptr_t{0x10}); }
// Tokens are compared by value and never dereferenced; WaitCursorShown relies on this one
// differing from the arrow's.
HCURSOR WaitCursor() { return reinterpret_cast<HCURSOR>(uintptr_t{0x14}); }
HCURSOR g_cursor = ArrowCursor();

}  // namespace

UINT GetDoubleClickTime() { return 500; }

// Sizes follow the current screen surface, so they change when it is resized. At 240x320 the
// longer side is below 480, k is 1 and SM_CYFULLSCREEN gives 320 - 26 = 294; at 480x640 k is 2 and
// it gives 640 - 52 = 588. Borders and edges are not scaled, and an unknown index gives 0.
int GetSystemMetrics(int index) {
    const gdi::Surface& screen = gdi::ScreenSurface();
    // High-resolution screens (a side of 480 or more) double the sizes.
    const int k = std::max(screen.width, screen.height) >= 480 ? 2 : 1;
    switch (index) {
        case SM_CXSCREEN: return screen.width;
        case SM_CYSCREEN: return screen.height;
        case SM_CXFULLSCREEN: return screen.width;
        case SM_CYFULLSCREEN: return screen.height - 26 * k;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL: return 13 * k;
        case SM_CYVTHUMB:
        case SM_CXHTHUMB: return 13 * k;
        case SM_CYCAPTION: return 26 * k;
        case SM_CYMENU: return 26 * k;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 1;
        case SM_CXEDGE:
        case SM_CYEDGE: return 2;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32 * k;
        case SM_CXSMICON:
        case SM_CYSMICON: return 16 * k;
        case SM_CXICONSPACING:
        case SM_CYICONSPACING: return 43 * k;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 6 * k;
        case SM_MOUSEPRESENT: return 0;
        case SM_DEBUG: return 0;
        default: return 0;
    }
}

// The name is compared as a pointer, so just the two predefined identifiers are recognised; other
// names give null.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    (void)instance;
    if (name == IDC_WAIT) return WaitCursor();
    if (name == IDC_ARROW) return ArrowCursor();
    return nullptr;
}

// Null is stored like a handle, after which WaitCursorShown is false.
HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR old = g_cursor;
    g_cursor = cursor;
    return old;
}

HCURSOR GetCursor() { return g_cursor; }

BOOL MessageBeep(UINT type) {
    (void)type;
    return TRUE;
}

namespace gui {

bool WaitCursorShown() { return g_cursor == WaitCursor(); }

// Windows go before the classes because freeing a window still decrements its class's count. The
// queue, timers and hot keys are emptied after that, so what a WM_DESTROY handler posted or set is
// dropped too.
void ResetForTests() {
    // Destroy what is left, front to back, then clear every table.
    while (!WindowTable::Get().TopLevel().empty()) {
        // Handlers run by DestroyWindow may change the list, so the front is read anew on each
        // turn. A handle that is stale or cannot be destroyed is erased by hand, or the loop would
        // meet it again.
        const HWND h = WindowTable::Get().TopLevel().front();
        if (!FindWindowRecord(h) || !DestroyWindow(h)) std::erase(WindowTable::Get().TopLevel(), h);
    }
    MessageQueue& q = MessageQueue::Get();
    q.posted.clear();
    q.input.clear();
    q.quit = false;
    q.quitCode = 0;
    std::fill(std::begin(q.keyDown), std::end(q.keyDown), false);
    SetPaintPacing(16, false);
    FocusState::Get() = FocusState{};
    HotKeyTable::Get().Clear();
    TimerList::Get().Clear();
    ClassRegistry::Get().Clear();
    g_cursor = ArrowCursor();
}

}  // namespace gui
