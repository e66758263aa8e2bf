// The three menus a pane makes for itself: the sort menu, the view menu and
// the pane menu that holds both as submenus, with the check marks of the
// pane's current sort mode, reverse flag and view.
#pragma once

#include <platform/api.h>

#include <cstdint>

namespace pane_command {
inline constexpr int kSortFirst = 101;  // 101 unsorted .. 105 time
inline constexpr int kSortLast = 105;
inline constexpr int kReverse = 106;
inline constexpr int kSortSeparator = 107;
inline constexpr int kViewFirst = 247;  // 247 one-column .. 251 detailed with time
inline constexpr int kViewLast = 251;
inline constexpr int kAddBookmark = 252;
inline constexpr int kProperties = 256;
inline constexpr int kCopyMove = 257;
inline constexpr int kRename = 258;
inline constexpr int kDelete = 259;
inline constexpr int kMark = 260;
inline constexpr int kClear = 261;
inline constexpr int kClearAll = 262;
}  // namespace pane_command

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
