// The Properties sheet's "Time/Attributes" page (5044): the modification
// time of a single entry (with "Original" and "Current"), the attribute
// boxes (three-state for several entries: an undecided box leaves each
// entry's bit as it is), and "Apply to subfolders". What it decides is
// stored in the sheet's state when the sheet is applied.
#pragma once

#include <platform/types.h>

INT_PTR TimeAttributesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
