// The arrangement of the main window, the two panes and the splitter
// between them: the window between the task bar and the menu bar (or the
// whole screen above the menu bar in full-screen mode, less the input panel
// when it is up), the panes stacked or side by side, one of them maximized,
// and which pane is active.
#pragma once

#include <platform/types.h>

class Panel_c;

enum class PaneOrientation { Stacked, SideBySide };

// From `pane_force_layout`: -1 follows the screen (stacked when it is
// narrower than tall), 0 is stacked, anything else side by side.
PaneOrientation Orientation();
bool PanesSideBySide();

// The main window's screen rectangle. `forDialog` ignores full-screen mode;
// with `extraBar` as well, room is left for one more bar above the menu bar.
// False when the input panel cannot be asked.
bool ComputeMainWindowRect(bool forDialog, bool extraBar, RECT& rect);
// Shows or hides the task bar for `fullscreen`, moves the main window to its
// rectangle and sets the splitter's limits from the panes' minimum sizes.
// False without a main window or when the shell or the move fails.
bool ApplyWindowGeometry();
// Places the splitter from the stored position of the orientation in force
// (kept within the client area) or centred, stores the position, and lays
// out the panes.
void PositionSplitter(bool centre);
// After the screen turned: the stored position, unless it would leave a
// pane narrower than a third of the extent, which a pane needs to show its
// names beside its details; then the bar is centred.
void PositionSplitterForNewScreen();
// Gives the panes their rectangles on either side of the stored splitter
// position, or the whole client area to the maximized pane.
void LayOutPanes();
// The splitter's new thickness: the bar keeps its leading edge, which is
// stored again, and the panes follow.
void ApplySplitterThickness();

// The splitter window and its pen and brushes.
bool CreateSplitter(HWND parent);
void DestroySplitter();
void RecreateSplitterBrushes();

// Makes `pane` the active pane (the other one inactive).
void ActivatePane(Panel_c& pane);
// Lets `pane` fill the main window, active; the other one is hidden.
void MaximizePane(Panel_c& pane);
// Both panes visible again around a centred splitter.
void RestorePanes();

// What the buttons and commands do with the layout.
void ToggleFullScreen();
// Restores the panes when the active one is maximized, else maximizes it.
void ToggleMaximizeActivePane();
// A pane's own maximize button: restore when it is maximized, else
// maximize it; the keyboard focus goes back to the main window.
void OnPaneMaximizeButton(Panel_c& pane);
// Makes the other pane active.
void SwitchPanes();
