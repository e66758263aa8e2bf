/*
 * Copies three yes/no settings into check boxes when the page opens and back on OK; nothing is
 * redone afterwards, so the owner is not called.
 */
#include "dialogs/options/confirmations_page.h"

#include "resources/options_templates.h"
#include "settings/settings_vars.h"

using namespace confirmations_page;

void ConfirmationsPage_c::Show() {
    SetChecked(kCopyOverwrite, config::conf_copy_over);
    SetChecked(kMoveOverwrite, config::conf_move_over);
    SetChecked(kExit, config::conf_exit);
}

void ConfirmationsPage_c::Apply() {
    config::conf_copy_over = Checked(kCopyOverwrite);
    config::conf_move_over = Checked(kMoveOverwrite);
    config::conf_exit = Checked(kExit);
}
