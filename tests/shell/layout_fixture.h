// The program started in-process for the layout tests, with helpers to read
// window rectangles, feed the stylus and look at the screen.
#pragma once

#include "shell_fixture.h"

#include "gdi/surface.h"
#include "gui/pump.h"
#include "pane/file_panel.h"
#include "settings/settings_vars.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/window_layout.h"
#include "support/input.h"

#include <platform/api.h>

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

class LayoutTest : public ShellTest {
protected:
    void TearDown() override {
        Shutdown();
        ShellTest::TearDown();
    }
    bool Start() {
        if (!Initialise()) return false;
        Pump();
        return true;
    }

    static RECT ScreenRect(HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }
    static HWND Bar() { return Shell().splitter->Window(); }
    static bool Visible(HWND hwnd) { return IsWindowVisible(hwnd) != FALSE; }
    // Delivers what is queued: posted messages, input, then painting.
    static void Pump() { karvo_test::PumpUntilIdle(); }
    static uint32_t PixelAt(int x, int y) { return gdi::ScreenSurface().At(x, y); }
    static uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
};
