// The buttons a pane carries out itself: cursor movement, opening the entry,
// the parent folder, marking, the drive list and the entry's menu. A key the
// pane does not take goes on to the shell's actions.
#pragma once

#include <platform/types.h>

class FilePanel_c;

// True when `pane` took the key as one of its button actions.
bool PaneHandleAction(FilePanel_c& pane, UINT keyCode);
