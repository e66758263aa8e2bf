// The shell's screen areas and the state the dump reports.
#include "device/shell_layout.h"

#include "device/shell_classes.h"

#include <platform/state_dump.h>

#include <algorithm>

namespace device {

namespace {

bool g_taskBarHidden = false;  // SHFullScreen hid it
bool g_inputPanel = false;

}  // namespace

// The longer side decides, so turning the screen keeps the scale: 240 x 320 and 320 x 240 both
// give 1, 480 x 640 gives 2.
int Scale() { return std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) >= 480 ? 2 : 1; }
int BarHeight() { return 26 * Scale(); }
int InputPanelHeight() { return 80 * Scale(); }
bool TaskBarShown() { return !g_taskBarHidden; }
bool InputPanelShown() { return g_inputPanel; }

RECT InputPanelRect() {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    return RECT{0, h - BarHeight() - InputPanelHeight(), w, h - BarHeight()};
}

RECT VisibleDesktop() {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // On a 240 x 320 screen with both shown, this runs from 26 down to 320 - 26 - 80 = 214, where
    // InputPanelRect begins.
    RECT r{0, TaskBarShown() ? BarHeight() : 0, w, h - BarHeight()};
    if (g_inputPanel) r.bottom -= InputPanelHeight();
    return r;
}

void SetTaskBarShown(bool shown) {
    // Set before EnsureTaskBar, which reads it through TaskBarShown to choose the visibility of a
    // window it has to create.
    g_taskBarHidden = !shown;
    if (HWND bar = EnsureTaskBar()) ShowWindow(bar, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void SetInputPanelFlag(bool shown) { g_inputPanel = shown; }

void ResetShellForTests() {
    ForgetPendingInputPanel();
    g_taskBarHidden = false;
    g_inputPanel = false;
}

void InstallShellDump() {
    // Reads the flags at each call, so a dump reports the current state.
    platform::SetShellDumpProvider([] {
        platform::ShellDumpState s;
        s.fullscreen = g_taskBarHidden;
        s.inputPanelVisible = g_inputPanel;
        return s;
    });
}

}  // namespace device
