// The date and time picker: a short date, long date or time shown as fields;
// a tap chooses a field, the spin buttons and the arrow keys step it, digits
// type it. Every change is reported with DTN_DATETIMECHANGE.
#pragma once

#include <platform/gui.h>

namespace controls {

void RegisterDateTimePicker();
LRESULT DateTimePickerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace controls
