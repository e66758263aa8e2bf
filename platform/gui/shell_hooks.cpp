/*
 * Each hook is one plain function pointer: a setter replaces the previous one, and passing null
 * switches it off. The runners call the pointer directly on the caller's thread and do nothing
 * while none is set.
 */
#include "gui/shell_hooks.h"

namespace gui {

namespace {

WindowHook g_dialogCreated = nullptr;
WindowHook g_focusMoved = nullptr;
WindowHook g_foregroundChanged = nullptr;

}  // namespace

void SetDialogCreatedHook(WindowHook hook) { g_dialogCreated = hook; }
void SetFocusMovedHook(WindowHook hook) { g_focusMoved = hook; }
void SetForegroundChangedHook(WindowHook hook) { g_foregroundChanged = hook; }

void RunForegroundChangedHook(HWND foreground) {
    if (g_foregroundChanged) g_foregroundChanged(foreground);
}

void RunDialogCreatedHook(HWND dialog) {
    if (g_dialogCreated) g_dialogCreated(dialog);
}

void RunFocusMovedHook(HWND focus) {
    if (g_focusMoved) g_focusMoved(focus);
}

}  // namespace gui
