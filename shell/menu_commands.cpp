#include "shell/menu_commands.h"

#include "shell/shell_state.h"

#include <platform/api.h>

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
