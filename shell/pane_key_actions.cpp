/*
 * Passes the key to the pane's HandleAction, which takes it as a signed int.
 */
#include "shell/pane_key_actions.h"

#include "pane/file_panel.h"

bool PaneHandleAction(FilePanel_c& pane, UINT keyCode) { return pane.HandleAction(static_cast<int>(keyCode)); }
