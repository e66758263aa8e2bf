// The main window's side of the panes' owner interface: what a pane tells
// reaches the tool bar, the layout and the file starter.
#pragma once

#include "pane/panel.h"

#include <string>
#include <string_view>

// The one owner every pane of the main window is given.
PaneOwner_c& ShellPaneOwner();

// Asks the shell to open `folder` + `name` with `folder` as its working
// folder. Started in full-screen mode, full screen is asserted again when
// the main window comes back; a failure the shell has a text for shows the
// "Error" box with it.
void ShellStartFile(const std::u16string& folder, std::u16string_view name);
