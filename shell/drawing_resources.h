// The drawing resources shared by the panes: the pane font and the
// background brush made from the settings. The pens and brushes of the
// views join them with the views.
#pragma once

#include <platform/types.h>

struct DrawingResources {
    HFONT paneFont = nullptr;
    HBRUSH paneBack = nullptr;
};

const DrawingResources& Drawing();
// Made from `font_name`, `font_height`, `font_bold`, `font_clear_type` and
// the colours; false when the font cannot be made.
bool CreateDrawingResources();
void DeleteDrawingResources();
