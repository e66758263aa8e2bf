// Top-level windows of another process on the same device. Windows live in
// one process, so the host makes another instance's main window reachable:
// FindWindowW asks the provider when no window of its own matches, and
// SetForegroundWindow hands it the handles that are not its own.
// Internal to the device layer.
#pragma once

#include <platform/types.h>

#include <functional>
#include <string_view>

namespace gui {

struct ForeignWindowProvider {
    // A stand-in handle for a window of that class and title, or null.
    std::function<HWND(std::u16string_view className, std::u16string_view title)> find;
    // Brings the window behind a stand-in handle to the front; false when
    // the handle is none of the provider's.
    std::function<bool(HWND)> foreground;
};

// Installs (or, with empty functions, removes) the provider.
void SetForeignWindowProvider(ForeignWindowProvider provider);
HWND FindForeignWindow(std::u16string_view className, std::u16string_view title);
bool ForegroundForeignWindow(HWND hwnd);

}  // namespace gui
