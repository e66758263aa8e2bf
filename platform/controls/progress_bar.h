// The progress bar: a framed field filled in proportion to its position.
#pragma once

#include <platform/gui.h>

namespace controls {

void RegisterProgressBar();
LRESULT ProgressBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace controls
