// The combo box: a drop-down list with an edit field (CBS_DROPDOWN) or
// without one (CBS_DROPDOWNLIST).
#pragma once

#include <platform/gui.h>

namespace controls {

void RegisterComboBox();
LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace controls
