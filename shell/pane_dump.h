// The panes' part of the device's state dump.
#pragma once

void InstallPaneDump();
void RemovePaneDump();
