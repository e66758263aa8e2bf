// The "Panes" page: the layout (automatic, stacked or side by side) and
// each pane's view, sort order and reverse flag.
#pragma once

#include "dialogs/options/options_page.h"

class PanesPage_c : public OptionsPage_c {
public:
    explicit PanesPage_c(OptionsOwner_c& owner) : OptionsPage_c(owner) {}

private:
    void Show() override;
    void Apply() override;
};
