// The shell's screen areas: task bar at the top, menu bar at the bottom,
// the input panel above the menu bar, and what is left for programs.
#pragma once

#include <platform/shell.h>

namespace device {

int Scale();             // 2 on a high-resolution screen, else 1
int BarHeight();         // task bar and menu bar: 26 pixels, doubled at high resolution
int InputPanelHeight();  // 80 pixels, doubled at high resolution
bool TaskBarShown();
bool InputPanelShown();
RECT InputPanelRect();
// The screen less the task bar (when shown), the menu bar and the input
// panel (when shown).
RECT VisibleDesktop();

// The task bar window, created on first use.
HWND EnsureTaskBar();
void SetTaskBarShown(bool shown);
// Shows or hides the input panel window and announces the change.
void SetInputPanelShown(bool shown);
// The same as the program asks it (SipShowIM): while the stylus is down the
// change waits until it is lifted.
void RequestInputPanel(bool shown);
void ForgetPendingInputPanel();
// Back to a fresh device: task bar shown, input panel down (tests).
void ResetShellForTests();
// Registers the shell's state provider for the state dump.
void InstallShellDump();

}  // namespace device
