#include "shell/menu_commands.h"

#include "resources/dialog_resources.h"
#include "settings/settings_vars.h"
#include "shell/dialogs/message_box.h"
#include "shell/shell_state.h"

#include <platform/api.h>

namespace {

void SetCheckButtonState(int commandId, bool checked) {
    const BYTE state = checked ? TBSTATE_CHECKED | TBSTATE_ENABLED : TBSTATE_ENABLED;
    if (HWND bar = Shell().menuBar) SendMessageW(bar, TB_SETSTATE, static_cast<WPARAM>(commandId), MAKELONG(state, 0));
}

}  // namespace

bool CreateMenuBarAndMenus(HWND mainWindow) {
    ShellState& s = Shell();
    SHMENUBARINFO mb{};
    mb.cbSize = sizeof mb;
    mb.hwndParent = mainWindow;
    mb.dwFlags = SHCMBF_EMPTYBAR;
    mb.hInstRes = s.instance;
    if (!SHCreateMenuBar(&mb)) return false;
    s.menuBar = mb.hwndMB;
    s.selectionMenu = CreatePopupMenu();
    s.miscMenu = CreatePopupMenu();
    return s.menuBar && s.selectionMenu && s.miscMenu;
}

void DestroyPopupMenus() {
    ShellState& s = Shell();
    if (s.selectionMenu) DestroyMenu(s.selectionMenu);
    if (s.miscMenu) DestroyMenu(s.miscMenu);
    s.selectionMenu = nullptr;
    s.miscMenu = nullptr;
}

void DispatchCommand(int) {}

void ShowSelectionMenu() {}

void UpdateToolBar() {}

void ToggleFastSel() {
    SetFastSelMode(!FastSelMode());
    SetCheckButtonState(command_id::kToggleFastSel, FastSelMode());
}

void ToggleFastNav() {
    config::fastnav = !config::fastnav;
    SetCheckButtonState(command_id::kToggleFastNav, config::fastnav);
}

void ExitProgram() {
    if (config::conf_exit &&
        ShowMessageBox(Shell().mainWindow, u"Exit?", u"Do you wish to exit?", kMessageBoxYesNo) != IDYES)
        return;
    PostQuitMessage(0);
}
