// The hardware buttons: the key dispatcher and the hot keys.
//
// WM_KEYDOWN's key code and WM_HOTKEY's id both reach the key dispatcher.
// The active pane is offered the key first; otherwise the shell's button
// commands of the registry are compared in their key order and the first
// one bound to the key is carried out, so of two commands on one key the
// earlier wins.
//
// While the main window is in front it takes every bound key from the
// shell as a hot key, and gives them back when another window comes to the
// front. A button's hot key id is its key code, with the Windows-key
// modifier, so WM_HOTKEY's wParam is the key code itself.
#pragma once

#include <platform/types.h>

#include <functional>

class FilePanel_c;

// True when the key was bound to an action, which has been carried out.
bool DispatchKey(UINT keyCode);

// How the active pane is offered a key; the pane's own handling unless
// replaced (tests). An empty handler restores the pane's own.
using PaneKeyHandler = std::function<bool(FilePanel_c& pane, UINT keyCode)>;
void SetPaneKeyHandler(PaneKeyHandler handler);

// Loads "coredll.dll" and looks up "UnregisterFunc1" (both may be missing).
void LoadHotKeyLibrary();
void FreeHotKeyLibrary();
// For each button in table order: release its key from the shell (when the
// release function was found) and register it for the main window.
// Unbound buttons (0) and failed registrations are skipped.
void RegisterButtonHotKeys();
void UnregisterButtonHotKeys();
