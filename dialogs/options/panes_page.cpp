/*
 * Shows each pane's view, sort and reverse settings and the common layout, using list positions as
 * the setting values. On OK the pane settings are stored and loaded first; the splitter is
 * positioned only when the layout has changed.
 */
#include "dialogs/options/panes_page.h"

#include "resources/options_templates.h"
#include "settings/settings_vars.h"

namespace {

using namespace panes_page;

// The setting is the position in this list, so reordering the entries would change what a stored
// number means.
constexpr std::initializer_list<std::u16string_view> kViews = {u"One-column", u"Two-column", u"Three-column",
                                                               u"Detailed", u"Detailed w/time"};
constexpr std::initializer_list<std::u16string_view> kSorts = {
    u"Unsorted", u"Name", u"Extension", u"Size", u"Modification time", u"Access time", u"Creation time"};

}  // namespace

void PanesPage_c::Show() {
    FillList(kPane1View, kViews, config::file_pane_1_view);
    FillList(kPane1Sort, kSorts, config::file_pane_1_sort);
    SetChecked(kPane1Reverse, config::file_pane_1_sort_reverse);
    FillList(kPane2View, kViews, config::file_pane_2_view);
    FillList(kPane2Sort, kSorts, config::file_pane_2_sort);
    SetChecked(kPane2Reverse, config::file_pane_2_sort_reverse);
    // The setting starts at -1 and list positions at 0, so -1 shows "Auto", 0 "Vertical" and 1
    // "Horizontal".
    FillList(kLayout, {u"Auto", u"Vertical", u"Horizontal"}, config::pane_force_layout + 1);
}

void PanesPage_c::Apply() {
    config::file_pane_1_view = Selection(kPane1View);
    config::file_pane_1_sort = Selection(kPane1Sort);
    config::file_pane_1_sort_reverse = Checked(kPane1Reverse);
    config::file_pane_2_view = Selection(kPane2View);
    config::file_pane_2_sort = Selection(kPane2Sort);
    config::file_pane_2_sort_reverse = Checked(kPane2Reverse);
    owner_.LoadPaneSettings();
    const int layout = Selection(kLayout);
    // Compared as list positions: with a setting of 0 the old position is 1, so choosing
    // "Horizontal" (2) goes on and stores 1.
    if (layout == config::pane_force_layout + 1) return;
    config::pane_force_layout = layout - 1;
    owner_.PositionSplitter();
}
