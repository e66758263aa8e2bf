// Opening a file with the platform shell, as a pane does for a file that is
// not a folder.
#pragma once

#include <string>
#include <string_view>

// Asks the shell to open `folder` + `name` with `folder` as its working
// folder. Started in full-screen mode, full screen is asserted again when
// the main window comes back; a failure the shell has a text for shows the
// "Error" box with it.
void ShellStartFile(const std::u16string& folder, std::u16string_view name);
