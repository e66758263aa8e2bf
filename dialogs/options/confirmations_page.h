// The "Confirmations" page: which questions the program asks first.
#pragma once

#include "dialogs/options/options_page.h"

class ConfirmationsPage_c : public OptionsPage_c {
public:
    explicit ConfirmationsPage_c(OptionsOwner_c& owner) : OptionsPage_c(owner) {}

private:
    void Show() override;
    void Apply() override;
};
