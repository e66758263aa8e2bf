/*
 * Takes the keys in the button table for the main window and gives them up again. The library
 * handle and the release function are kept in the shell state, so loading must come before
 * registering for the release step to take place.
 */
#include "shell/hardware_buttons.h"

#include "settings/button_table.h"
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

void RegisterButtonHotKeys() {
    ShellState& s = Shell();
    if (!s.mainWindow) return;
    const auto release = reinterpret_cast<UnregisterFunc1Proc>(s.unregisterFunc1);
    for (const ButtonAction& action : ButtonActions()) {
        const int32_t code = *action.code;
        if (code <= 0) continue;
        const UINT key = static_cast<UINT>(code);
        if (release) release(MOD_WIN, key);
        // A key combination that another window holds makes this call fail, which is why the
        // release comes first.
        RegisterHotKey(s.mainWindow, code, MOD_WIN, key);
    }
}

void UnregisterButtonHotKeys() {
    ShellState& s = Shell();
    if (!s.mainWindow) return;
    for (const ButtonAction& action : ButtonActions())
        if (*action.code > 0) UnregisterHotKey(s.mainWindow, *action.code);
}
