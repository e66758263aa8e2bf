// The buttons a pane carries out itself: cursor movement, opening the entry,
// the parent folder, marking, the drive list and the entry's menu. The
// pane's own key handling answers here once the pane window has it; until
// then no key is the pane's and every key goes on to the shell's actions.
#pragma once

#include <platform/types.h>

class FilePanel_c;

// True when `pane` took the key as one of its button actions.
bool PaneHandleAction(FilePanel_c& pane, UINT keyCode);
