#include "dialogs/options/view_page.h"

#include "resources/options_templates.h"
#include "settings/settings_vars.h"

#include <array>

namespace {

using namespace view_page;

struct Box {
    int id;
    bool* setting;
};

// The eleven boxes and the settings they edit; the panes see the icon and
// extension settings when they next draw, the shown files when they next
// take their settings and read.
const std::array<Box, 11> kBoxes{{
    {kSystem, &config::file_pane_show_system},
    {kHidden, &config::file_pane_show_hidden},
    {k1cIcons, &config::pane_1c_file_icon},
    {k1cSeparateExt, &config::pane_1c_separate_ext},
    {k2cIcons, &config::pane_2c_file_icon},
    {k2cSeparateExt, &config::pane_2c_separate_ext},
    {k3cIcons, &config::pane_3c_file_icon},
    {k3cSeparateExt, &config::pane_3c_separate_ext},
    {kFullIcons, &config::pane_full_file_icon},
    {kFullSeparateExt, &config::pane_full_separate_ext},
    {kInfoIcon, &config::pane_fileinfo_icon},
}};

}  // namespace

void ViewPage_c::Show() {
    for (const Box& box : kBoxes) SetChecked(box.id, *box.setting);
}

void ViewPage_c::Apply() {
    for (const Box& box : kBoxes) *box.setting = Checked(box.id);
}
