// The state of one combo box, shared by the box and its drop-down list.
#pragma once

#include "controls/combo/combo_items.h"
#include "controls/control_base.h"

namespace controls {

struct ComboState {
    ComboItems items;
    FontSlot font;
    int current = -1;
    HWND edit = nullptr;  // the edit field of a CBS_DROPDOWN box
    HWND list = nullptr;  // the open drop-down list, if any
    bool focused = false;
    int itemHeight = 0;  // 0: from the font
    int droppedWidth = 0;
};

ComboState* ComboStateOf(HWND combo);
int ComboItemHeight(HWND combo, const ComboState& s);
// The list was closed by a choice (`chosen` >= 0) or by a tap elsewhere.
void ComboListClosed(HWND combo, int chosen);

}  // namespace controls
