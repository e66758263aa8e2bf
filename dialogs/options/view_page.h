// The "View" page: system and hidden files, icons and separate extensions
// for each view, and the icon of the information line.
#pragma once

#include "dialogs/options/options_page.h"

class ViewPage_c : public OptionsPage_c {
public:
    explicit ViewPage_c(OptionsOwner_c& owner) : OptionsPage_c(owner) {}

private:
    void Show() override;
    void Apply() override;
};
