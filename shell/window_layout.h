// The arrangement of the main window, the two panes and the splitter
// between them. This holds the plain arrangement the start-up needs (the
// window on the visible desktop, the panes on either side of the splitter);
// the layout rules of maximized panes, forced layouts and minimum sizes
// replace it with the pane windows.
#pragma once

#include <platform/types.h>

// Moves the main window to the visible desktop (the whole screen in
// full-screen mode) and places the panes. False without a main window.
bool ApplyWindowGeometry();
// Places the splitter from the stored position of the orientation in force,
// clamped to the client size, or centred; then the panes around it.
void PositionSplitter(bool centre);

// The splitter window and its pen and brushes.
bool CreateSplitter(HWND parent);
void DestroySplitter();
void RecreateSplitterBrushes();
// The splitter's window procedure ("SplitterClass").
LRESULT SplitterWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Makes the pane (1 or 2) fill the window and the active pane.
void MaximizePane(int number);
// Whether the panes stand side by side (else stacked).
bool PanesSideBySide();
