// Registers every resource compiled into the program (dialog templates, menu
// bars, bitmaps) with the device, so that its resource calls find them.
#pragma once

void RegisterProgramResources();
