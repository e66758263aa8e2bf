// The bar between the two panes: a child window of the main window that the
// stylus drags. It keeps its bounds inside the limits the layout gives it
// and tells its owner each time a drag moved it.
#pragma once

#include <platform/api.h>

#include <climits>
#include <functional>

class Splitter_c {
public:
    Splitter_c() = default;
    ~Splitter_c();
    Splitter_c(const Splitter_c&) = delete;
    Splitter_c& operator=(const Splitter_c&) = delete;

    // The bar window, class "SplitterClass", visible, no title.
    bool Create(HWND parent, HINSTANCE instance);
    // Pen and brushes from the current splitter colours (again after a
    // change of colour scheme).
    void RecreateGdi();

    // Takes `rect` (parent client coordinates) shifted into the limits;
    // moves the window when the bounds changed and says whether they did.
    bool SetBounds(const RECT& rect);
    // Smallest leading edge and largest trailing edge along the drag axis.
    void SetLimits(int low, int high);
    // Ends a drag without a stylus lift (the bar is being hidden).
    void CancelDrag();

    // Called after a drag moved the bar.
    void SetOnMoved(std::function<void()> onMoved) { onMoved_ = std::move(onMoved); }

    HWND Window() const { return window_; }
    const RECT& Bounds() const { return bounds_; }
    bool Dragging() const { return dragging_; }
    bool Vertical() const { return vertical_; }
    int LowLimit() const { return lowLimit_; }
    int HighLimit() const { return highLimit_; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void DeleteGdi();
    void Paint();
    void OnStylusDown(int x, int y);
    void OnStylusMove(int x, int y);
    void OnStylusUp();
    void EndDrag(bool releaseCapture);

    HWND window_ = nullptr;
    RECT bounds_{};
    RECT client_{};
    bool dragging_ = false;
    bool vertical_ = false;
    int grabOffset_ = 0;
    int lowLimit_ = 0;
    int highLimit_ = INT_MAX;
    HPEN borderPen_ = nullptr;
    HBRUSH fillBrush_ = nullptr;
    HBRUSH pressedBrush_ = nullptr;
    std::function<void()> onMoved_;
};

// The window procedure of "SplitterClass"; it routes to the splitter the
// window was created for.
LRESULT SplitterWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
