/*
 * Builds the sort and view menus, hangs them into the pane menu as submenus, and marks the current
 * choices in them.
 */
#include "pane/pane_menus.h"

#include "pane/file_view.h"

using namespace command_id;

bool PaneMenus_c::Create() {
    Destroy();
    sort_ = CreatePopupMenu();
    view_ = CreatePopupMenu();
    pane_ = CreatePopupMenu();
    if (!sort_ || !view_ || !pane_) return false;
    AppendCommandItems(sort_, CommandPlace::SortMenu);
    AppendCommandItems(view_, CommandPlace::ViewMenu);
    AppendCommandItems(pane_, CommandPlace::PaneMenu);
    // From here on the pane menu owns the submenu, and destroying it destroys the submenu as well.
    AppendMenuW(pane_, MF_POPUP, reinterpret_cast<UINT_PTR>(sort_), u"Sort");
    AppendMenuW(pane_, MF_POPUP, reinterpret_cast<UINT_PTR>(view_), u"View");
    return true;
}

void PaneMenus_c::Destroy() {
    // The pane menu owns its two submenus.
    if (pane_) {
        DestroyMenu(pane_);
    } else {
        if (sort_) DestroyMenu(sort_);
        if (view_) DestroyMenu(view_);
    }
    sort_ = view_ = pane_ = nullptr;
}

void PaneMenus_c::ShowState(int32_t sortMode, bool reverse, int32_t viewIndex) {
    if (!sort_) return;
    // The marks are cleared first because the radio call below is skipped for a mode outside the
    // item range; the previous mode would otherwise stay checked.
    for (int id = kSortFirst; id <= kSortLast; ++id) CheckMenuItem(sort_, id, MF_BYCOMMAND | MF_UNCHECKED);
    if (sortMode >= 0 && sortMode <= kSortLast - kSortFirst)
        CheckMenuRadioItem(sort_, kSortFirst, kSortLast, kSortFirst + sortMode, MF_BYCOMMAND);
    CheckMenuItem(sort_, kReverse, static_cast<UINT>(MF_BYCOMMAND | (reverse ? MF_CHECKED : MF_UNCHECKED)));
    CheckMenuRadioItem(view_, kViewFirst, kViewLast, kViewFirst + viewIndex, MF_BYCOMMAND);
}
