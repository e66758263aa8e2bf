#include "shell/startup.h"

#include "pane/file_panel.h"
#include "settings/font_height.h"
#include "settings/setting_changes.h"
#include "shell/hardware_buttons.h"
#include "shell/shell_state.h"
#include "shell/window_layout.h"

#include <platform/api.h>

namespace {

// Cuts the pane font down to the largest the smaller pane can show; true
// when it was taller.
bool CutPaneFontToRoom() {
    if (config::font_height <= LargestFontHeight()) return false;
    WriteSetting(config::font_height, LargestFontHeight());
    return true;
}

}  // namespace

void ApplySettingChanges(const SettingChanges_c& changes) {
    bool font =
        changes.HasAny({&config::font_name, &config::font_height, &config::font_bold, &config::font_clear_type});
    // Stacked panes or a thicker bar leave less room: a font the smaller
    // pane can no longer show is cut down.
    if (!changes.preview && changes.HasAny({&config::pane_force_layout, &config::splitter_thickness}) &&
        CutPaneFontToRoom())
        font = true;
    const bool scheme = changes.Has(&config::color_scheme);
    if (font) PaneDrawing().CreatePaneFont();
    if (scheme) ApplyColourScheme();
    if (changes.preview) return;
    // Rows take the font's height and the names their widths: the panes are
    // laid out and read again, pane 1 first.
    if (font || scheme) {
        LayOutPanes();
        for (FilePanel_c* pane : {Pane1(), Pane2()})
            if (pane) pane->Read();
    }
    // After the read: a new sort order shows at the panes' next read, a new
    // view at once.
    if (changes.HasAny({&config::file_pane_1_view, &config::file_pane_1_sort, &config::file_pane_1_sort_reverse,
                        &config::file_pane_2_view, &config::file_pane_2_sort, &config::file_pane_2_sort_reverse}))
        for (FilePanel_c* pane : {Pane1(), Pane2()})
            if (pane) pane->LoadSettings();
    // The splitter at the stored position of the orientation now in force.
    if (changes.Has(&config::pane_force_layout)) PositionSplitter(false);
    // The bar keeps its leading edge; the panes follow and are drawn at once.
    if (changes.HasAny({&config::splitter_thickness, &config::pane_slider_size_x})) {
        ApplySplitterThickness();
        if (HWND main = Shell().mainWindow) UpdateWindow(main);
    }
    if (changes.HasButton()) RegisterButtonHotKeys();
}

void KeepPaneFontUsable() {
    SettingsBatch_c batch;
    CutPaneFontToRoom();
}
