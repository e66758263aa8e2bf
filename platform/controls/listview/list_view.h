// The list view in report mode: columns with or without titles, rows with a
// small icon, single or multiple selection, full-row selection, a scroll
// strip, and in-place editing of the first column.
#pragma once

#include <platform/gui.h>

namespace controls {

void RegisterListView();
LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace controls
