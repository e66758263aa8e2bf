// The menu table and the item calls.
#include "gui/menu_model.h"

#include <platform/kernel.h>

#include <algorithm>
#include <map>

namespace gui {

namespace {

// Owns every menu by its handle value. Items refer to submenus by handle, so a submenu is an entry
// of its own here, and a stale handle is simply not found.
std::map<uintptr_t, std::unique_ptr<Menu>>& Menus() {
    static std::map<uintptr_t, std::unique_ptr<Menu>> menus;
    return menus;
}
uintptr_t g_nextMenu = 0x4000;

}  // namespace

Menu* FindMenu(HMENU h) {
    auto it = Menus().find(reinterpret_cast<uintptr_t>(h));
    return it == Menus().end() ? nullptr : it->second.get();
}

HMENU NewMenu() {
    // Counts up and never reuses a value, so the handle of a destroyed menu does not come to mean
    // a newer one. The first handle is 0x4004, the next 0x4008.
    g_nextMenu += 4;
    Menus()[g_nextMenu] = std::make_unique<Menu>();
    return reinterpret_cast<HMENU>(g_nextMenu);
}

// By position, this menu alone is searched. By id, its own plain items win over those in submenus,
// which are searched depth first in item order, so a duplicate id resolves to the nearest level of
// this menu first. The result holds an index and goes stale when items are inserted or removed.
ItemRef FindItem(HMENU menu, UINT item, bool byPosition) {
    Menu* m = FindMenu(menu);
    if (!m) return {};
    if (byPosition) return item < m->items.size() ? ItemRef{m, item} : ItemRef{};
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        // Submenu entries are left for the last pass, because their id comes from a handle and
        // could hide a real command. Separators never match by id.
        if (!it.sub && !it.Separator() && it.id == item) return ItemRef{m, i};
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        if (m->items[i].sub) {
            if (ItemRef r = FindItem(m->items[i].sub, item, false)) return r;
        }
    }
    // A submenu's own entry answers to its handle used as an id.
    for (size_t i = 0; i < m->items.size(); ++i) {
        if (m->items[i].sub && m->items[i].id == item) return ItemRef{m, i};
    }
    return {};
}

void DestroyMenuTree(HMENU h) {
    auto it = Menus().find(reinterpret_cast<uintptr_t>(h));
    if (it == Menus().end()) return;
    // Taken out of the table before the submenus are visited. A menu that contains itself, or a
    // submenu listed twice, is then no longer found, and the recursion ends.
    std::unique_ptr<Menu> m = std::move(it->second);
    Menus().erase(it);
    for (const MenuItem& item : m->items) {
        if (item.sub) DestroyMenuTree(item.sub);
    }
}

}  // namespace gui

using gui::FindItem;
using gui::FindMenu;
using gui::MenuItem;

namespace {

// Lets callers set the error and return in one statement; false converts to FALSE.
bool Fail(DWORD code) {
    SetLastError(code);
    return false;
}

MenuItem ItemFromFlags(UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text) {
    MenuItem item;
    item.type = flags & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MF_MENUBREAK | MF_MENUBARBREAK | MFT_RADIOCHECK);
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE);
    // Either flag sets MFS_GRAYED, the bits that EnableMenuItem reads and clears, so both ways of
    // disabling an item behave alike.
    if (item.state & (MF_GRAYED | MF_DISABLED)) item.state |= MFS_GRAYED;
    if (flags & MF_POPUP) {
        item.sub = reinterpret_cast<HMENU>(idOrSubmenu);
        // The handle, cut to the width of an id, doubles as the entry's id. This is what lets
        // FindItem find a popup by its handle.
        item.id = static_cast<UINT>(idOrSubmenu);
    } else {
        item.id = static_cast<UINT>(idOrSubmenu);
    }
    if (item.OwnerDrawn()) {
        item.data = reinterpret_cast<ULONG_PTR>(text);  // owner-drawn items carry data, not text
    } else if (text && !item.Separator()) {
        item.text = text;
    }
    return item;
}

}  // namespace

HMENU CreatePopupMenu() { return gui::NewMenu(); }
HMENU CreateMenu() { return gui::NewMenu(); }

// Takes the submenus along, so their handles become invalid too.
BOOL DestroyMenu(HMENU menu) {
    if (!FindMenu(menu)) return Fail(ERROR_INVALID_MENU_HANDLE);
    gui::DestroyMenuTree(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return FindMenu(menu) ? TRUE : FALSE; }

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text) {
    gui::Menu* m = FindMenu(menu);
    if (!m) return Fail(ERROR_INVALID_MENU_HANDLE);
    // A popup must exist before it is attached, so menus are built from the inside out or at least
    // created first.
    if ((flags & MF_POPUP) && !FindMenu(reinterpret_cast<HMENU>(idOrSubmenu))) return Fail(ERROR_INVALID_MENU_HANDLE);
    m->items.push_back(ItemFromFlags(flags, idOrSubmenu, text));
    return TRUE;
}

// Inserts before the item named by position or id. With three items, position 1 puts the new one
// second, and position 5 appends it. An id that is unknown, or that belongs to a submenu, also
// appends to this menu.
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text) {
    gui::Menu* m = FindMenu(menu);
    if (!m) return Fail(ERROR_INVALID_MENU_HANDLE);
    size_t at = m->items.size();
    if (flags & MF_BYPOSITION) {
        if (position < at) at = position;
    } else if (gui::ItemRef r = FindItem(menu, position, false); r && r.menu == m) {
        at = r.index;
    }
    m->items.insert(m->items.begin() + static_cast<ptrdiff_t>(at), ItemFromFlags(flags, idOrSubmenu, text));
    return TRUE;
}

// Detaches the entry, which may sit in a submenu when found by id. A submenu hanging from it stays
// in the table, so its handle can be attached elsewhere or destroyed by the caller.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    gui::ItemRef r = FindItem(menu, position, (flags & MF_BYPOSITION) != 0);
    if (!r) return Fail(ERROR_INVALID_MENU_HANDLE);
    r.menu->items.erase(r.menu->items.begin() + static_cast<ptrdiff_t>(r.index));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    gui::ItemRef r = FindItem(menu, position, (flags & MF_BYPOSITION) != 0);
    if (!r) return Fail(ERROR_INVALID_MENU_HANDLE);
    // Read before the erase, after which the reference would point at the following item or past
    // the end.
    HMENU sub = r->sub;
    r.menu->items.erase(r.menu->items.begin() + static_cast<ptrdiff_t>(r.index));
    if (sub) gui::DestroyMenuTree(sub);
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    gui::Menu* m = FindMenu(menu);
    if (!m) {
        Fail(ERROR_INVALID_MENU_HANDLE);
        return -1;
    }
    return static_cast<int>(m->items.size());
}

// A negative position turns into a huge unsigned one and is not found. Submenu entries also give
// -1, although they store an id internally.
UINT GetMenuItemID(HMENU menu, int position) {
    gui::ItemRef r = FindItem(menu, static_cast<UINT>(position), true);
    if (!r || r->sub) return static_cast<UINT>(-1);
    return r->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    gui::ItemRef r = FindItem(menu, static_cast<UINT>(position), true);
    return r ? r->sub : nullptr;
}

// Returns the earlier check state, or -1 when there is no such item; the last error is not set.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    gui::ItemRef r = FindItem(menu, item, (check & MF_BYPOSITION) != 0);
    if (!r) return static_cast<DWORD>(-1);
    const DWORD old = r->state & MF_CHECKED;
    r->state = (r->state & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

// Checks one item of a group and clears the rest. The ends may come in either order: first 3, last
// 1 and check 2 clear positions 1 and 3 and check 2. Every argument is tested before the first
// item changes, so a failed call leaves the menu as it was.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    const bool byPosition = (flags & MF_BYPOSITION) != 0;
    gui::ItemRef f = FindItem(menu, first, byPosition);
    gui::ItemRef l = FindItem(menu, last, byPosition);
    gui::ItemRef c = FindItem(menu, check, byPosition);
    // Ids are searched through submenus as well, so the three may be found in different menus,
    // where a range of indexes has no meaning.
    if (!f || !l || !c || f.menu != l.menu || c.menu != f.menu) return Fail(ERROR_INVALID_PARAMETER);
    const size_t lo = std::min(f.index, l.index), hi = std::max(f.index, l.index);
    if (c.index < lo || c.index > hi) return Fail(ERROR_INVALID_PARAMETER);
    for (size_t i = lo; i <= hi; ++i) {
        MenuItem& it = f.menu->items[i];
        if (i == c.index) {
            it.state |= MFS_CHECKED;
            // The mark type is set on the chosen item; the others keep the type they have.
            it.type |= MFT_RADIOCHECK;
        } else {
            it.state &= ~MFS_CHECKED;
        }
    }
    return TRUE;
}

// Returns the earlier MFS_GRAYED bits rather than a success flag, and -1 when the item is missing.
// Passing neither MF_GRAYED nor MF_DISABLED enables the item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    gui::ItemRef r = FindItem(menu, item, (enable & MF_BYPOSITION) != 0);
    if (!r) return -1;
    const BOOL old = static_cast<BOOL>(r->state & MFS_GRAYED);
    r->state = (r->state & ~MFS_GRAYED) | ((enable & (MF_GRAYED | MF_DISABLED)) ? MFS_GRAYED : 0);
    return old;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    gui::ItemRef r = FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
    if (!r) return static_cast<UINT>(-1);
    UINT s = r->state | r->type;
    // For a submenu the item count is placed from bit 8 upwards, so five entries add 0x500 to the
    // flags.
    if (r->sub) s |= static_cast<UINT>(MF_POPUP) | (static_cast<UINT>(GetMenuItemCount(r->sub)) << 8);
    return s;
}

BOOL HiliteMenuItem(HWND, HMENU menu, UINT item, UINT hilite) {
    gui::ItemRef r = FindItem(menu, item, (hilite & MF_BYPOSITION) != 0);
    if (!r) return FALSE;
    r->state = (r->state & ~MFS_HILITE) | (hilite & MF_HILITE);
    return TRUE;
}

// Changes just the fields named in the mask. The type is replaced as a whole, so a caller that
// wants to keep a flag must pass it again, whereas the text survives when no new string is given.
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
    if (!info) return Fail(ERROR_INVALID_PARAMETER);
    gui::ItemRef r = FindItem(menu, item, byPosition != 0);
    if (!r) return Fail(ERROR_INVALID_MENU_HANDLE);
    if (info->fMask & MIIM_TYPE) {
        r->type = info->fType;
        if (!(info->fType & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_BITMAP)) && info->dwTypeData)
            r->text = info->dwTypeData;
    }
    if (info->fMask & MIIM_STATE) r->state = info->fState;
    if (info->fMask & MIIM_ID) r->id = info->wID;
    if (info->fMask & MIIM_SUBMENU) r->sub = info->hSubMenu;
    if (info->fMask & MIIM_DATA) r->data = info->dwItemData;
    return TRUE;
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info) {
    if (!info) return Fail(ERROR_INVALID_PARAMETER);
    gui::ItemRef r = FindItem(menu, item, byPosition != 0);
    if (!r) return Fail(ERROR_INVALID_MENU_HANDLE);
    if (info->fMask & MIIM_TYPE) {
        info->fType = r->type;
        // On entry cch is the room in the buffer including the terminator, on return the number of
        // characters copied. A text of 8 characters with cch 5 yields 4 characters, a zero and cch
        // 4.
        if (info->dwTypeData && info->cch > 0 && !(r->type & (MFT_SEPARATOR | MFT_OWNERDRAW))) {
            const size_t n = std::min<size_t>(r->text.size(), info->cch - 1);
            std::copy_n(r->text.data(), n, info->dwTypeData);
            info->dwTypeData[n] = 0;
            info->cch = static_cast<UINT>(n);
        } else {
            // Without a buffer the full length is reported, not counting the terminator, so a
            // caller can allocate one more than that and ask again.
            info->cch = static_cast<UINT>(r->text.size());
        }
    }
    if (info->fMask & MIIM_STATE) info->fState = r->state;
    if (info->fMask & MIIM_ID) info->wID = r->id;
    if (info->fMask & MIIM_SUBMENU) info->hSubMenu = r->sub;
    if (info->fMask & MIIM_DATA) info->dwItemData = r->data;
    return TRUE;
}

// Chooses the place by the same rules as InsertMenuW, inserts a blank item and has
// SetMenuItemInfoW fill it in. The menu and info are tested beforehand and the new position is
// valid, so the second step finds its item.
BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
    gui::Menu* m = FindMenu(menu);
    if (!m || !info) return Fail(ERROR_INVALID_MENU_HANDLE);
    size_t at = m->items.size();
    if (byPosition) {
        if (item < at) at = item;
    } else if (gui::ItemRef r = FindItem(menu, item, false); r && r.menu == m) {
        at = r.index;
    }
    MenuItem it;
    m->items.insert(m->items.begin() + static_cast<ptrdiff_t>(at), it);
    return SetMenuItemInfoW(menu, static_cast<UINT>(at), TRUE, info);
}
