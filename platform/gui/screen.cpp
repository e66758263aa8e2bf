/*
 * Carries a change of screen size through to the top-level windows and picks out the program's
 * main window. A resize runs in a fixed order: the surface, the bars, the full-width windows, the
 * repaint, then a posted notice. The main window is found by comparing creation numbers with the
 * one taken by MarkProgramStart, which therefore has to run before the program creates its
 * windows.
 */
#include "gui/screen.h"

#include "gdi/surface.h"
#include "gui/paint.h"
#include "gui/window.h"
#include "gui/window_tree.h"

#include <algorithm>

namespace gui {
namespace {
uint64_t g_programStartSeq = 0;
}

void ResizeDeviceScreen(int width, int height) {
    const gdi::Surface& screen = gdi::ScreenSurface();
    const int oldW = screen.width;
    const int oldH = screen.height;
    gdi::ResizeScreen(width, height);
    // A copy, because the handlers run below may create, destroy or reorder windows; each handle
    // is looked up again before use.
    const std::vector<HWND> tops = WindowTable::Get().TopLevel();
    // The shell's bars (windows that never take activation) place themselves
    // first, so that a program resized below finds them where they now are.
    for (HWND h : tops) {
        const Window* w = FindWindowRecord(h);
        if (w && (w->exStyle & WS_EX_NOACTIVATE)) SendMessageW(h, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
    }
    for (HWND h : tops) {
        Window* w = FindWindowRecord(h);
        if (!w || (w->exStyle & WS_EX_NOACTIVATE) || w->rect.left != 0 || w->rect.right != oldW) continue;
        // Going from 320 to 240 high, a bottom edge at 294 moves to 214, still 26 above the
        // screen's bottom.
        const int bottom = w->rect.bottom + (height - oldH);
        SetWindowPos(h, nullptr, 0, w->rect.top, width, std::max<LONG>(0, bottom - w->rect.top),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    WindowTable::Get().LayoutChanged();
    InvalidateScreenArea(RECT{0, 0, width, height});
    // Read afresh, so windows created during the resize are told too. Posting lets this function
    // return before they react.
    for (HWND h : WindowTable::Get().TopLevel()) {
        if (FindWindowRecord(h)) PostMessageW(h, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
    }
}

// Taking a number uses it up, so windows numbered later compare greater than the mark.
void MarkProgramStart() { g_programStartSeq = WindowTable::Get().NextCreationSeq(); }

HWND ProgramMainWindow() {
    HWND best = nullptr;
    uint64_t bestSeq = UINT64_MAX;
    for (HWND h : WindowTable::Get().TopLevel()) {
        const Window* w = FindWindowRecord(h);
        if (!w || w->owner || w->destroying || w->createdSeq < g_programStartSeq) continue;
        if (w->createdSeq < bestSeq) {
            bestSeq = w->createdSeq;
            best = h;
        }
    }
    return best;
}

}  // namespace gui
