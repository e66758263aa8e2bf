// Moving a small dialog by dragging its background with the stylus. Small
// dialogs pass every message they do not handle themselves through here.
#pragma once

#include <platform/types.h>

// True when the message was a stylus message the drag used.
bool DialogDragHandler(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
