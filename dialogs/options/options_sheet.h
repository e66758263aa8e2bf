// The Options sheet: six pages ("Style", "Panes", "View", "Misc",
// "Buttons", "Confirmations") over the main window, starting on "Style".
// OK applies every page that was opened, in page order; Cancel lets the
// Style page undo its font and colour scheme changes.
#pragma once

#include "dialogs/options/options_owner.h"

#include <platform/types.h>

// Shows the sheet modally and returns when it closes: 1 after OK, 0 after
// Cancel, -1 when it cannot be shown.
INT_PTR ShowOptionsSheet(OptionsOwner_c& owner);
