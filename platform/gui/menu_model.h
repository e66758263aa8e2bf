// Menus as values behind HMENU handles. Handles are never reused, so a
// destroyed menu's handle stays invalid.
#pragma once

#include <platform/menus.h>

#include <memory>
#include <string>
#include <vector>

namespace gui {

struct MenuItem {
    UINT type = MFT_STRING;  // MFT_ bits
    UINT state = 0;          // MFS_ bits
    UINT id = 0;
    HMENU sub = nullptr;
    ULONG_PTR data = 0;
    std::u16string text;

    bool Separator() const { return (type & MFT_SEPARATOR) != 0; }
    bool Disabled() const { return (state & MFS_GRAYED) != 0; }
    bool Checked() const { return (state & MFS_CHECKED) != 0; }
    bool OwnerDrawn() const { return (type & MFT_OWNERDRAW) != 0; }
};

struct Menu {
    std::vector<MenuItem> items;
};

Menu* FindMenu(HMENU h);
HMENU NewMenu();
// The menu holding the item and its index: by position in `menu`, or by
// command id searched through `menu` and its submenus.
struct ItemRef {
    Menu* menu = nullptr;
    size_t index = 0;
    MenuItem* operator->() const { return &menu->items[index]; }
    explicit operator bool() const { return menu != nullptr; }
};
ItemRef FindItem(HMENU menu, UINT item, bool byPosition);

}  // namespace gui
