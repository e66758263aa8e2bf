#include "dialogs/options/options_pages.h"

#include "dialogs/options/buttons_page.h"
#include "resources/options_templates.h"
#include "settings/setting_changes.h"
#include "ui/dialog_frame.h"

#include <array>

namespace {

constexpr std::initializer_list<std::u16string_view> kViews = {u"One-column", u"Two-column", u"Three-column",
                                                               u"Detailed", u"Detailed w/time"};
constexpr std::initializer_list<std::u16string_view> kSorts = {
    u"Unsorted", u"Name", u"Extension", u"Size", u"Modification time", u"Access time", u"Creation time"};

struct Box {
    int id;
    bool* setting;
};

// The View page's eleven boxes and the settings they edit; the panes see the
// icon and extension settings when they next draw, the shown files when they
// next take their settings and read.
const std::array<Box, 11> kViewBoxes{{
    {view_page::kSystem, &config::file_pane_show_system},
    {view_page::kHidden, &config::file_pane_show_hidden},
    {view_page::k1cIcons, &config::pane_1c_file_icon},
    {view_page::k1cSeparateExt, &config::pane_1c_separate_ext},
    {view_page::k2cIcons, &config::pane_2c_file_icon},
    {view_page::k2cSeparateExt, &config::pane_2c_separate_ext},
    {view_page::k3cIcons, &config::pane_3c_file_icon},
    {view_page::k3cSeparateExt, &config::pane_3c_separate_ext},
    {view_page::kFullIcons, &config::pane_full_file_icon},
    {view_page::kFullSeparateExt, &config::pane_full_separate_ext},
    {view_page::kInfoIcon, &config::pane_fileinfo_icon},
}};

}  // namespace

INT_PTR ShowOptionsSheet(const OptionsSurroundings& surroundings) {
    StylePage_c style(surroundings);
    PanesPage_c panes;
    ViewPage_c view;
    MiscPage_c misc;
    ButtonsPage_c buttons;
    ConfirmationsPage_c confirmations;
    const SheetPage pages[] = {
        {kStylePage, u"Style", &style},       {kPanesPage, u"Panes", &panes},
        {kViewPage, u"View", &view},          {kMiscPage, u"Misc", &misc},
        {kButtonsPage, u"Buttons", &buttons}, {kConfirmationsPage, u"Confirmations", &confirmations},
    };
    return ShowPropertySheet(surroundings.mainWindow, pages, 0, u"Options");
}

// ---- "Panes" ------------------------------------------------------------------

PanesPage_c::PanesPage_c() : PropertyPage_c(help_anchor::kOptions) {}

void PanesPage_c::Show() {
    using namespace panes_page;
    FillList(kPane1View, kViews, config::file_pane_1_view);
    FillList(kPane1Sort, kSorts, config::file_pane_1_sort);
    SetChecked(kPane1Reverse, config::file_pane_1_sort_reverse);
    FillList(kPane2View, kViews, config::file_pane_2_view);
    FillList(kPane2Sort, kSorts, config::file_pane_2_sort);
    SetChecked(kPane2Reverse, config::file_pane_2_sort_reverse);
    FillList(kLayout, {u"Auto", u"Vertical", u"Horizontal"}, config::pane_force_layout + 1);
}

void PanesPage_c::Apply() {
    using namespace panes_page;
    WriteSetting(config::file_pane_1_view, Selection(kPane1View));
    WriteSetting(config::file_pane_1_sort, Selection(kPane1Sort));
    WriteSetting(config::file_pane_1_sort_reverse, Checked(kPane1Reverse));
    WriteSetting(config::file_pane_2_view, Selection(kPane2View));
    WriteSetting(config::file_pane_2_sort, Selection(kPane2Sort));
    WriteSetting(config::file_pane_2_sort_reverse, Checked(kPane2Reverse));
    // Only a new layout moves the splitter.
    const int layout = Selection(kLayout);
    if (layout != config::pane_force_layout + 1) WriteSetting(config::pane_force_layout, layout - 1);
}

// ---- "View" -------------------------------------------------------------------

ViewPage_c::ViewPage_c() : PropertyPage_c(help_anchor::kOptions) {}

void ViewPage_c::Show() {
    for (const Box& box : kViewBoxes) SetChecked(box.id, *box.setting);
}

void ViewPage_c::Apply() {
    for (const Box& box : kViewBoxes) WriteSetting(*box.setting, Checked(box.id));
}

// ---- "Misc" -------------------------------------------------------------------

MiscPage_c::MiscPage_c() : PropertyPage_c(help_anchor::kOptions) {}

void MiscPage_c::Show() {
    using namespace misc_page;
    SetNumber(kSplitterThickness, kSplitterThicknessUpDown, SettingRange(config::splitter_thickness),
              config::splitter_thickness);
    SetNumber(kSliderSize, kSliderSizeUpDown, SettingRange(config::pane_slider_size_x), config::pane_slider_size_x);
}

void MiscPage_c::Apply() {
    using namespace misc_page;
    WriteSetting(config::splitter_thickness, Number(kSplitterThickness));
    WriteSetting(config::pane_slider_size_x, Number(kSliderSize));
}

// ---- "Confirmations" ----------------------------------------------------------

ConfirmationsPage_c::ConfirmationsPage_c() : PropertyPage_c(help_anchor::kOptions) {}

void ConfirmationsPage_c::Show() {
    using namespace confirmations_page;
    SetChecked(kCopyOverwrite, config::conf_copy_over);
    SetChecked(kMoveOverwrite, config::conf_move_over);
    SetChecked(kExit, config::conf_exit);
}

void ConfirmationsPage_c::Apply() {
    using namespace confirmations_page;
    WriteSetting(config::conf_copy_over, Checked(kCopyOverwrite));
    WriteSetting(config::conf_move_over, Checked(kMoveOverwrite));
    WriteSetting(config::conf_exit, Checked(kExit));
}
