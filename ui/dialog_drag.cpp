#include "ui/dialog_drag.h"

#include "ui/dialog_host.h"

#include <platform/api.h>

namespace {

// One drag at a time: only one small dialog is open at once.
struct DragState {
    RECT start{};    // the dialog's window rectangle at stylus-down
    POINT offset{};  // the stylus from the rectangle's top-left corner
};

DragState& Drag() {
    static DragState state;
    return state;
}

POINT ScreenPoint(HWND dialog, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(dialog, &p);
    return p;
}

}  // namespace

bool DialogDragHandler(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            SetCapture(dialog);
            DragState& d = Drag();
            GetWindowRect(dialog, &d.start);
            const POINT p = ScreenPoint(dialog, lParam);
            d.offset = POINT{p.x - d.start.left, p.y - d.start.top};
            return true;
        }
        case WM_MOUSEMOVE: {
            if (GetCapture() != dialog) return true;
            const DragState& d = Drag();
            const POINT p = ScreenPoint(dialog, lParam);
            MoveWindow(dialog, p.x - d.offset.x, p.y - d.offset.y, d.start.right - d.start.left,
                       d.start.bottom - d.start.top, TRUE);
            // Paint what the move uncovered now, not after the drag.
            UpdateWindow(dialog);
            HWND below = DialogMainWindow();
            if (!below) below = GetWindow(dialog, GW_OWNER);
            if (below) UpdateWindow(below);
            return true;
        }
        case WM_LBUTTONUP:
            if (GetCapture() == dialog) ReleaseCapture();
            return true;
        default: return false;
    }
}
