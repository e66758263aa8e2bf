// Hooks through which the shell (a higher area) follows the windows: one
// runs for each dialog once it is created and initialised, sheet pages
// included; one whenever the keyboard focus has moved to a window; one
// whenever the foreground window or its title changed. The shell uses them
// to scroll dialogs taller than their room, keep the focus in view, and show
// the foreground window's title in the task bar at once.
#pragma once

#include <platform/types.h>

namespace gui {

using WindowHook = void (*)(HWND);

void SetDialogCreatedHook(WindowHook hook);
void SetFocusMovedHook(WindowHook hook);
void SetForegroundChangedHook(WindowHook hook);
void RunDialogCreatedHook(HWND dialog);
void RunFocusMovedHook(HWND focus);
void RunForegroundChangedHook(HWND foreground);

}  // namespace gui
