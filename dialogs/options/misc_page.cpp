/*
 * Edits two numbers through fields whose arrows span 3 to 20 and 5 to 50; on OK both are stored
 * before the owner applies the splitter thickness.
 */
#include "dialogs/options/misc_page.h"

#include "resources/options_templates.h"
#include "settings/settings_vars.h"

using namespace misc_page;

void MiscPage_c::Show() {
    SetNumber(kSplitterThickness, kSplitterThicknessUpDown, 3, 20, config::splitter_thickness);
    SetNumber(kSliderSize, kSliderSizeUpDown, 5, 50, config::pane_slider_size_x);
}

void MiscPage_c::Apply() {
    config::splitter_thickness = Number(kSplitterThickness);
    config::pane_slider_size_x = Number(kSliderSize);
    owner_.ApplySplitterThickness();
}
