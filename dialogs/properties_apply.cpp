#include "dialogs/properties_apply.h"

#include "base/device_queries.h"
#include "dialogs/question_window.h"
#include "resources/program_resources.h"
#include "ui/message_box.h"

#include <platform/api.h>

namespace {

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

void PropertiesApplier_c::Run(OperationContext_c& context, const TargetSet& targets, const PropertyChange& change) {
    const OperationContext_c::Attached attached(context, *this);
    ChangePropertiesJob job(context, targets, change);
    // The owner takes no input meanwhile, as under a modal dialog.
    const bool wasEnabled = owner_ && IsWindowEnabled(owner_);
    if (wasEnabled) EnableWindow(owner_, FALSE);
    const double start = SecondsNow();
    bool waitShown = false;
    for (int steps = 1; job.Step(); ++steps) {
        if (steps % kStepsBetweenMessages != 0) continue;
        if (!DispatchWaiting()) break;
        if (!waitShown && SecondsNow() - start > 1.0) {
            waitShown = true;
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        }
    }
    if (wasEnabled) EnableWindow(owner_, TRUE);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

int PropertiesApplier_c::Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) {
    return AskOperationError(owner_, code, system, source, destination, &ShowQuestionWindow);
}

void PropertiesApplier_c::Tell(std::u16string_view header, std::u16string_view text) {
    ShowMessageBox(owner_, header, text, kMessageBoxOk);
}
