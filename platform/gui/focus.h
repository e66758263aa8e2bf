// The keyboard focus, the active top-level window and the stylus capture.
#pragma once

#include "gui/window.h"

namespace gui {

struct FocusState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;

    static FocusState& Get();
};

// Makes the top-level window `top` active (WM_ACTIVATE to the old and the
// new one) and brings it to the front.
void Activate(HWND top, WORD how);
// A window and its descendants are going away or out of sight: focus,
// capture and activation move elsewhere.
void ForgetSubtree(Window& w, bool destroying);
// The top-level window that becomes active when `leaving` goes: its owner
// when that is shown, else the frontmost shown top-level window.
HWND NextActiveAfter(HWND leaving);

}  // namespace gui
