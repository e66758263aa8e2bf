// What the dialogs need of the program around them: the main window, the
// remembered screen width and the work area of a full-screen dialog. The
// shell installs these at start-up; until then the dialogs fall back to the
// device's own answers where there is a sound one.
#pragma once

#include <platform/types.h>

#include <functional>

struct DialogHost {
    std::function<HWND()> mainWindow;
    std::function<int()> screenWidth;
    // The main window rectangle computed for a dialog; false when it cannot
    // be computed.
    std::function<bool(RECT&)> dialogRect;
};

void SetDialogHost(DialogHost host);
// The main window, or null when none is known.
HWND DialogMainWindow();
// The remembered screen width, else the device's screen width.
int DialogScreenWidth();
// False when no host is installed or it cannot give the rectangle.
bool DialogWorkArea(RECT& out);
