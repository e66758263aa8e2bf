// The three menus a pane makes for itself: the sort menu, the view menu and
// the pane menu that holds both as submenus, with the check marks of the
// pane's current sort mode, reverse flag and view. Their items are the
// command registry's rows for these places.
#pragma once

#include "resources/command_registry.h"

#include <platform/api.h>

#include <cstdint>

class PaneMenus_c {
public:
    PaneMenus_c() = default;
    ~PaneMenus_c() { Destroy(); }
    PaneMenus_c(const PaneMenus_c&) = delete;
    PaneMenus_c& operator=(const PaneMenus_c&) = delete;

    bool Create();
    void Destroy();
    // Sort modes 5 and 6 have no item: no sort item is checked for them.
    void ShowState(int32_t sortMode, bool reverse, int32_t viewIndex);

    HMENU SortMenu() const { return sort_; }
    HMENU ViewMenu() const { return view_; }
    HMENU PaneMenu() const { return pane_; }

private:
    HMENU sort_ = nullptr;
    HMENU view_ = nullptr;
    HMENU pane_ = nullptr;
};
