#include "dialogs/properties_apply.h"

#include "resources/dialog_resources.h"
#include "ui/message_box.h"

#include <platform/api.h>

namespace {

double Seconds() {
    LARGE_INTEGER count{}, frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart ? static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart) : 0.0;
}

// Dispatches what is waiting; false when the program is asked to end (the
// quit message is put back for the main loop).
bool DispatchWaiting() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

}  // namespace

void PropertiesApplier_c::Run(const TargetSet& targets, const PropertyChange& change) {
    ChangePropertiesJob job(*this, targets, change);
    // The targets point into the pane's list: nothing may read it again meanwhile.
    const bool wasEnabled = owner_ && IsWindowEnabled(owner_);
    if (wasEnabled) EnableWindow(owner_, FALSE);
    const double start = Seconds();
    bool waitShown = false;
    for (int steps = 1; job.Step(); ++steps) {
        if (steps % kStepsBetweenMessages != 0) continue;
        if (!DispatchWaiting()) break;
        if (!waitShown && Seconds() - start > 1.0) {
            waitShown = true;
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        }
    }
    if (wasEnabled) EnableWindow(owner_, TRUE);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

int PropertiesApplier_c::Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) {
    return AskOperationError(owner_, code, system, source, destination);
}

void PropertiesApplier_c::Tell(std::u16string_view header, std::u16string_view text) {
    ShowMessageBox(owner_, header, text, kMessageBoxOk);
}
