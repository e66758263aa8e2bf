// What the host does to the device on a person's or a script's behalf.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Swaps the screen's width and height.
void RotateScreen();
// Mounts or unmounts a storage card; the top-level windows hear of it as
// WM_DEVICECHANGE. False with a reason when the device refuses.
bool InsertCardFolder(std::u16string_view name, const std::string& dir, std::string& error);
bool RemoveCardFolder(std::u16string_view name, std::string& error);
// Announces card changes to the windows; installed once at start.
void InstallCardNotice();
// Asks the program to end as a person would: WM_CLOSE to its main window
// (the quit request itself when it has none).
void CloseProgram();

}  // namespace host
