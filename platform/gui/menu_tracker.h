// The open popup menu: its levels (the menu and open submenus), each a
// "#32768" window, with the item geometry the painting and the dump use.
#pragma once

#include "gui/menu_model.h"

#include <vector>

namespace gui {

struct MenuLevel {
    HMENU menu = nullptr;
    HWND window = nullptr;
    std::vector<RECT> itemRects;  // client coordinates, one per item; empty while scrolled out of view
    int hot = -1;
    // A level taller than the screen scrolls: arrow rows at its top and
    // bottom, the items from `first` on in between.
    bool scrolls = false;
    int first = 0;
    std::vector<SIZE> sizes;  // each item's measured size
    int width = 0;            // the items' width
    RECT up{}, down{};        // the arrow rows, client coordinates
};

// Lays the items of a level out from its first shown item; true when the
// last item shows.
bool LayOutLevel(MenuLevel& level);

struct MenuTracking {
    std::vector<MenuLevel> levels;
    HWND owner = nullptr;
    bool done = false;
    UINT chosen = 0;
    bool sawDown = false;  // an up only chooses after a down inside tracking
    // The item a submenu opened under the stylus by this press put beneath
    // it: the lift there chooses nothing unless the stylus moved off first.
    int coveredLevel = -1;
    int coveredItem = -1;
};

// The tracking in progress, or null.
MenuTracking* ActiveMenuTracking();
// The level shown in a "#32768" window, or null.
MenuLevel* LevelOfWindow(HWND hwnd);
// Paints a level into its window.
void PaintMenuLevel(HWND hwnd, const MenuLevel& level, HWND owner);
// Measures the items of a menu: heights and the width, asking the owner
// for owner-drawn ones.
std::vector<SIZE> MeasureMenuItems(HMENU menu, HWND owner, int& width);

}  // namespace gui
