// The pane's vertical scroll bar: a child "SCROLLBAR" window along the
// right edge of the list, shown only while the entries exceed one page.
#pragma once

#include <platform/api.h>

#include <cstdint>

class PaneScrollBar_c {
public:
    bool Create(HWND pane, int id);
    HWND Window() const { return window_; }
    // The window goes with the pane window.
    void Forget() { window_ = nullptr; }

    // Along the right edge of `list`, `width` wide, one pixel short of its
    // bottom.
    void Place(const RECT& list, int width);
    // Range 0 to count - 1, page `capacity`, position `top`; hidden when one
    // page holds every entry.
    void Update(int32_t count, int32_t capacity, int32_t top);

private:
    HWND window_ = nullptr;
};
