// The hardware buttons as hot keys: while the main window is in front it
// takes every bound key from the shell, and gives them back when another
// window comes to the front. A button's hot key id is its key code, with the
// Windows-key modifier, so WM_HOTKEY's wParam is the key code itself.
#pragma once

#include <platform/types.h>

// Loads "coredll.dll" and looks up "UnregisterFunc1" (both may be missing).
void LoadHotKeyLibrary();
void FreeHotKeyLibrary();
// For each button in table order: release its key from the shell (when the
// release function was found) and register it for the main window.
// Unbound buttons (0) and failed registrations are skipped.
void RegisterButtonHotKeys();
void UnregisterButtonHotKeys();
