// The "Misc" page: the splitter's thickness and the pane slider's size.
#pragma once

#include "dialogs/options/options_page.h"

class MiscPage_c : public OptionsPage_c {
public:
    explicit MiscPage_c(OptionsOwner_c& owner) : OptionsPage_c(owner) {}

private:
    void Show() override;
    void Apply() override;
};
