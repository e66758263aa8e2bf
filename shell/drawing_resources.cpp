/*
 * Keeps one process-wide set of drawing objects made from the settings. CreateDrawingResources
 * deletes the old set first, so it can be called again after a settings change, but handles copied
 * from Drawing() earlier are then no longer valid.
 */
#include "shell/drawing_resources.h"

#include "settings/settings_vars.h"
#include "shell/dialogs/dialog_fonts.h"

#include <platform/api.h>

#include <algorithm>

namespace {

DrawingResources g_drawing;

}  // namespace

const DrawingResources& Drawing() { return g_drawing; }

bool CreateDrawingResources() {
    DeleteDrawingResources();
    LOGFONTW lf{};
    lf.lfHeight = -config::font_height;
    lf.lfWeight = config::font_bold ? FW_BOLD : FW_NORMAL;
    lf.lfQuality = config::font_clear_type ? CLEARTYPE_QUALITY : DEFAULT_QUALITY;
    // Cut to 31 units: the zeroed structure then still ends the name with a zero.
    const size_t n = std::min<size_t>(config::font_name.size(), LF_FACESIZE - 1);
    std::copy_n(config::font_name.data(), n, lf.lfFaceName);
    g_drawing.paneFont = CreateFontIndirectW(&lf);
    g_drawing.paneBack = CreateSolidBrush(colors::pane_back);
    CreateDialogFonts();
    return g_drawing.paneFont != nullptr;
}

void DeleteDrawingResources() {
    if (g_drawing.paneFont) DeleteObject(g_drawing.paneFont);
    if (g_drawing.paneBack) DeleteObject(g_drawing.paneBack);
    // Null handles make a second delete skip both objects.
    g_drawing = {};
    DeleteDialogFonts();
}
