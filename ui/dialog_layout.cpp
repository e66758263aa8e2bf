/*
 * Places the controls of a full-screen dialog: the anchored ones on a common bottom line, the main
 * one in the space above. Init must come first, since it stores the windows and margins and
 * empties the anchor list; Place does nothing without a dialog. Place reads the current sizes from
 * the windows, so it can be run again after each resize.
 */
#include "ui/dialog_layout.h"

#include "base/device_queries.h"
#include "base/path_helpers.h"
#include "ui/dialog_host.h"

#include <platform/api.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A child's rectangle in its dialog's client coordinates.
RECT RectInDialog(HWND dialog, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    // The RECT is mapped as two corner points, from screen (null) to client coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&r), 2);
    return r;
}

}  // namespace

void DialogLayout_c::Init(HWND dialog, HWND mainControl) {
    dialog_ = dialog;
    main_ = mainControl;
    anchored_.clear();
    const int scale = IsHighResolution() ? 2 : 1;
    verticalMargin_ = 4 * scale;
    horizontalMargin_ = 1 * scale;
}

void DialogLayout_c::Anchor(HWND control) { anchored_.push_back(control); }

void DialogLayout_c::Place() const {
    if (!dialog_) return;
    RECT client{};
    GetClientRect(dialog_, &client);
    const int bottom = client.bottom - verticalMargin_;
    std::optional<int> smallestTop;
    for (HWND control : anchored_) {
        const RECT r = RectInDialog(dialog_, control);
        const int height = r.bottom - r.top;
        const int top = bottom - height;
        MoveWindow(control, r.left, top, r.right - r.left, height, TRUE);
        smallestTop = smallestTop ? std::min(*smallestTop, top) : top;
    }
    if (!main_) return;
    const RECT m = RectInDialog(dialog_, main_);
    const int width = client.right - client.left - 2 * horizontalMargin_;
    const int height = smallestTop.value_or(bottom) - verticalMargin_ - m.top;
    // A main control that starts below the top of the anchored ones gets height 0, not a negative
    // one.
    MoveWindow(main_, m.left, m.top, width, std::max(height, 0), TRUE);
}

int ColumnWidth(double fraction) {
    const int usable = DialogScreenWidth() - (IsHighResolution() ? 40 : 20);
    return static_cast<int>(std::lround(usable * fraction));
}
