/*
 * Holds the panes' drawing resources, built on first use, and makes or frees them together with
 * the dialog fonts.
 */
#include "shell/pane_drawing.h"

#include "ui/dialog_fonts.h"

DrawingResources_c& PaneDrawing() {
    static DrawingResources_c resources;
    return resources;
}

bool CreateDrawingResources() {
    const bool made = PaneDrawing().Create();
    CreateDialogFonts();
    // The dialog fonts are made even when the panes' resources fail; only the latter decide the
    // result.
    return made;
}

void DeleteDrawingResources() {
    PaneDrawing().Destroy();
    DeleteDialogFonts();
}
