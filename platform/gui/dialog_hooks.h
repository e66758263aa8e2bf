// Hooks through which the shell (a higher area) follows dialogs: one runs
// for each dialog once it is created and initialised, sheet pages included;
// one runs whenever the keyboard focus has moved to a window. The shell uses
// them to scroll dialogs taller than their room and keep the focus in view.
#pragma once

#include <platform/types.h>

namespace gui {

using WindowHook = void (*)(HWND);

void SetDialogCreatedHook(WindowHook hook);
void SetFocusMovedHook(WindowHook hook);
void RunDialogCreatedHook(HWND dialog);
void RunFocusMovedHook(HWND focus);

}  // namespace gui
