// The drop-down list of a combo box: a top-level window below (or above)
// the box that holds the stylus while open. A tap on an item chooses it; a
// tap anywhere else closes the list without a choice.
#pragma once

#include <platform/gui.h>

namespace controls {

void RegisterComboList();
// Opens the list for `combo`; returns its window.
HWND OpenComboList(HWND combo);
// Closes it without a choice and without telling the box.
void DiscardComboList(HWND list);
// Moves the highlighted row of an open list (keys while it is open).
void ComboListHighlight(HWND list, int index);
int ComboListHighlighted(HWND list);
// The screen rectangle of item `index` while the list shows it.
bool ComboListItemRect(HWND list, int index, RECT& screen);

}  // namespace controls
