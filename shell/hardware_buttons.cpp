#include "shell/hardware_buttons.h"

#include "shell/shell_state.h"

#include <platform/api.h>

void LoadHotKeyLibrary() {
    ShellState& s = Shell();
    s.systemLibrary = LoadLibraryW(u"coredll.dll");
    s.unregisterFunc1 = s.systemLibrary ? GetProcAddressW(s.systemLibrary, u"UnregisterFunc1") : nullptr;
}

void FreeHotKeyLibrary() {
    ShellState& s = Shell();
    if (s.systemLibrary) FreeLibrary(s.systemLibrary);
    s.systemLibrary = nullptr;
    s.unregisterFunc1 = nullptr;
}

void RegisterButtonHotKeys() {}

void UnregisterButtonHotKeys() {}

bool DispatchKey(UINT) { return false; }
