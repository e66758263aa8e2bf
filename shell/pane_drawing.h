// The one set of drawing resources both panes draw with, owned by the shell:
// made at start-up after the settings, and again when the colour scheme or
// the font changes (the panes keep a reference to the same object).
#pragma once

#include "pane/drawing_resources.h"

DrawingResources_c& PaneDrawing();
// The panes' resources and the dialog fonts from the current settings;
// false when the pane font cannot be made.
bool CreateDrawingResources();
void DeleteDrawingResources();
