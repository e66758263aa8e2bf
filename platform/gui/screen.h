// The device screen as the window system sees it: its size (changed by
// rotation) and the program's main window.
#pragma once

#include <platform/gui.h>

namespace gui {

// Gives the screen a new size. The shell's bars (WS_EX_NOACTIVATE) hear
// WM_SETTINGCHANGE first and place themselves; then other top-level windows
// that spanned the old screen's width are stretched to the new one (their
// bottom edge keeps its distance from the screen's bottom), everything is
// repainted, and the top-level windows hear WM_SETTINGCHANGE.
void ResizeDeviceScreen(int width, int height);

// Marks the moment the program starts: its main window is the first
// top-level window without an owner created after this.
void MarkProgramStart();
HWND ProgramMainWindow();

}  // namespace gui
