// The Properties sheet's "Properties" page (5042): what the chosen entries
// are, where, how large, and what a folder holds, the count growing while
// it is made. The page runs the count's timer.
#pragma once

#include <platform/types.h>

INT_PTR PropertiesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
