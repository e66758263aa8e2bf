/*
 * Turns what a person or a script asks of the device into platform calls and window messages. Card
 * changes take two steps: the insert and remove functions only call the platform, and the notice
 * set by InstallCardNotice is what tells the windows.
 */
#include "host/device_control.h"

#include "gdi/surface.h"
#include "gui/screen.h"

#include <platform/device_setup.h>
#include <platform/gui.h>
#include <platform/kernel.h>

namespace host {

void RotateScreen() {
    const gdi::Surface& s = gdi::ScreenSurface();
    // The height goes in as the new width, so 240x320 becomes 320x240 and a second call turns it
    // back.
    gui::ResizeDeviceScreen(s.height, s.width);
}

bool InsertCardFolder(std::u16string_view name, const std::string& dir, std::string& error) {
    if (!platform::InsertCard(name, dir)) {
        error = "cannot insert the card (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    return true;
}

bool RemoveCardFolder(std::u16string_view name, std::string& error) {
    if (!platform::RemoveCard(name)) {
        error = "cannot remove the card (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    return true;
}

void InstallCardNotice() {
    platform::SetCardNotice([](std::u16string_view, bool inserted) {
        // Posted, so that windows hear of it from their own loop; the header
        // lives for the program.
        static const DEV_BROADCAST_HDR volume{sizeof(DEV_BROADCAST_HDR), DBT_DEVTYP_VOLUME, 0};
        PostMessageW(HWND_BROADCAST, WM_DEVICECHANGE, inserted ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE,
                     reinterpret_cast<LPARAM>(&volume));
    });
}

void CloseProgram() {
    if (HWND main = gui::ProgramMainWindow()) {
        PostMessageW(main, WM_CLOSE, 0, 0);
    } else {
        // PostQuitMessage reaches the calling thread's queue only, so call this on the thread that
        // runs the message loop.
        PostQuitMessage(0);
    }
}

}  // namespace host
