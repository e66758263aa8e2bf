// The key dispatcher: WM_KEYDOWN's key code and WM_HOTKEY's id both come
// here. The active pane is offered the key first; otherwise the shell's own
// button actions are compared in a fixed order and the first one bound to
// the key is carried out, so of two actions on one key the earlier wins.
#pragma once

#include <platform/types.h>

#include <functional>

class FilePanel_c;

// True when the key was bound to an action, which has been carried out.
bool DispatchKey(UINT keyCode);

// How the active pane is offered a key; the pane's own handling unless
// replaced (tests). An empty handler restores the pane's own.
using PaneKeyHandler = std::function<bool(FilePanel_c& pane, UINT keyCode)>;
void SetPaneKeyHandler(PaneKeyHandler handler);
