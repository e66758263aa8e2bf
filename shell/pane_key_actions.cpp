#include "shell/pane_key_actions.h"

bool PaneHandleAction(FilePanel_c&, UINT) { return false; }
