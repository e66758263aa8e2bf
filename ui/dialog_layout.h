// Full-screen dialog layout: the buttons kept on the bottom edge with the
// main control (a list) stretched over the space above them, and list
// columns in proportion to the screen.
#pragma once

#include <platform/types.h>

#include <vector>

class DialogLayout_c {
public:
    // Margins: 4 pixels vertical and 1 horizontal, doubled on a
    // high-resolution screen.
    void Init(HWND dialog, HWND mainControl);
    // Keeps `control` at the bottom edge; controls are placed in the order added.
    void Anchor(HWND control);
    // Moves the anchored controls down to the bottom edge, keeping their x and
    // size, and sizes the main control to the space left above them.
    void Place() const;

    int VerticalMargin() const { return verticalMargin_; }
    int HorizontalMargin() const { return horizontalMargin_; }

private:
    HWND dialog_ = nullptr;
    HWND main_ = nullptr;
    std::vector<HWND> anchored_;
    int verticalMargin_ = 4;
    int horizontalMargin_ = 1;
};

// List column widths in proportion to the screen: the screen width less 20
// pixels (40 on a high-resolution screen), times `fraction`, rounded to the
// nearest pixel with halves away from zero.
int ColumnWidth(double fraction);
