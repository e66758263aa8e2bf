// The main window's side of the panes' owner interface: what a pane tells
// reaches the tool bar, the layout and the file starter.
#pragma once

#include "pane/panel.h"

// The one owner every pane of the main window is given.
PaneOwner_c& ShellPaneOwner();
