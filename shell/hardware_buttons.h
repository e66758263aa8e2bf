// The hardware buttons: the hot keys registered while the program is in
// front, and the key dispatcher that turns a key code into a button action.
// The start-up loads the shell's hot-key release function; registering the
// buttons and their 27 actions come with the button handling.
#pragma once

#include <platform/types.h>

// Loads "coredll.dll" and looks up "UnregisterFunc1" (both may be missing).
void LoadHotKeyLibrary();
void FreeHotKeyLibrary();
void RegisterButtonHotKeys();
void UnregisterButtonHotKeys();
// True when the key was a button's and was handled.
bool DispatchKey(UINT keyCode);
