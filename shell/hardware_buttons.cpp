/*
 * Maps key codes to actions along two paths that share the configured button codes: dispatching a
 * key that has arrived, and claiming the bound keys for the main window. LoadHotKeyLibrary has to
 * run before RegisterButtonHotKeys if keys are to be released first; without it the registration
 * still goes ahead.
 */
#include "shell/hardware_buttons.h"

#include "pane/file_panel.h"
#include "settings/button_table.h"
#include "shell/menu_commands.h"
#include "shell/shell_state.h"

#include <platform/api.h>

#include <vector>

namespace {

struct ShellKeyAction {
    // Points at the setting itself, so the cached table stays right when a button is bound to
    // another key.
    int32_t* code;
    Command command;
};

// The shell's buttons in the order in which they are compared with a key.
const std::vector<ShellKeyAction>& ShellKeyActions() {
    static const std::vector<ShellKeyAction> actions = [] {
        std::vector<ShellKeyAction> list;
        for (const CommandRow* row : ShellKeyOrder()) list.push_back({ButtonCode(row->command), row->command});
        return list;
    }();
    return actions;
}

PaneKeyHandler& PaneHandler() {
    static PaneKeyHandler handler;
    return handler;
}

bool OfferToActivePane(UINT keyCode) {
    FilePanel_c* pane = ActivePane();
    if (!pane) return false;
    const PaneKeyHandler& handler = PaneHandler();
    return handler ? handler(*pane, keyCode) : pane->HandleAction(static_cast<int>(keyCode));
}

}  // namespace

bool DispatchKey(UINT keyCode) {
    // 0 stands for "no key" in the settings and is never a key press.
    if (keyCode == 0) return false;
    if (OfferToActivePane(keyCode)) return true;
    for (const ShellKeyAction& action : ShellKeyActions()) {
        // The sign is tested before the cast, because a code of -1 would turn into 0xFFFFFFFF.
        if (*action.code > 0 && static_cast<UINT>(*action.code) == keyCode) {
            RunCommand(action.command);
            return true;
        }
    }
    return false;
}

void SetPaneKeyHandler(PaneKeyHandler handler) { PaneHandler() = std::move(handler); }

void LoadHotKeyLibrary() {
    ShellState& s = Shell();
    s.systemLibrary = LoadLibraryW(u"coredll.dll");
    s.unregisterFunc1 = s.systemLibrary ? GetProcAddressW(s.systemLibrary, u"UnregisterFunc1") : nullptr;
}

void FreeHotKeyLibrary() {
    ShellState& s = Shell();
    if (s.systemLibrary) FreeLibrary(s.systemLibrary);
    // The function's address is of no use once its library is freed, so both are cleared and a
    // later registration skips the release.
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
        // This comes first because RegisterHotKey fails for a key combination that is already
        // registered.
        if (release) release(MOD_WIN, key);
        RegisterHotKey(s.mainWindow, code, MOD_WIN, key);
    }
}

void UnregisterButtonHotKeys() {
    ShellState& s = Shell();
    if (!s.mainWindow) return;
    // The id is the current code, so unregister before changing a button's code, or the old key
    // stays registered.
    for (const ButtonAction& action : ButtonActions())
        if (*action.code > 0) UnregisterHotKey(s.mainWindow, *action.code);
}
