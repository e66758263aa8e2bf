/*
 * Keeps one global callback for each of two events; setting one replaces the last, and a null hook
 * makes its run function do nothing.
 */
#include "gui/dialog_hooks.h"

namespace gui {

namespace {

WindowHook g_dialogCreated = nullptr;
WindowHook g_focusMoved = nullptr;

}  // namespace

void SetDialogCreatedHook(WindowHook hook) { g_dialogCreated = hook; }
void SetFocusMovedHook(WindowHook hook) { g_focusMoved = hook; }

void RunDialogCreatedHook(HWND dialog) {
    if (g_dialogCreated) g_dialogCreated(dialog);
}

void RunFocusMovedHook(HWND focus) {
    if (g_focusMoved) g_focusMoved(focus);
}

}  // namespace gui
