// Geometry of the window tree: screen positions, visible regions (children
// and siblings always clip, but a transparent child clips no sibling), hit
// testing (which passes through transparent children) and z-order.
#pragma once

#include "gui/window.h"

namespace gui {

// The window's rectangle in screen pixels.
RECT ScreenRect(const Window& w);
// The client area in screen pixels (the window less its border).
RECT ClientScreenRect(const Window& w);
// The client area in client coordinates: (0, 0, width, height).
RECT ClientRect(const Window& w);
// Visible itself and all its ancestors.
bool ShownOnScreen(const Window& w);
// Enabled itself and all its ancestors.
bool EnabledWithAncestors(const Window& w);
Window* TopLevelOf(Window& w);
bool IsDescendant(const Window& ancestor, const Window& w);

// What of the window (client area, or whole window) is on screen, in screen
// pixels: inside every ancestor's client area, outside its visible children
// (client only) and outside every visible window above it (every visible
// sibling, for a transparent window).
const Region& VisibleRegion(Window& w, bool clientOnly);

// The deepest visible window under a screen point, or null.
HWND WindowAt(POINT screen);

// Marks the screen area invalid (with erase) in every window it shows in.
void InvalidateScreenArea(const RECT& screen);

// The sibling list that holds the window (its parent's children, or the
// top-level list).
std::vector<HWND>& SiblingList(Window& w);
// Moves the window to the front of its siblings; a top-level window's owned
// windows follow it to stay in front of it. True when the order changed.
// Topmost windows stay in front of all others whatever is raised.
bool BringToFront(Window& w);
// Moves every topmost top-level window (WS_EX_TOPMOST) in front of the
// others, keeping the order within each group. True when the order changed.
bool KeepTopmostInFront();

}  // namespace gui
