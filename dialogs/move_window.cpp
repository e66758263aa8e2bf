/*
 * Sets up the dialog template, help anchor and text of a move on top of OperationWindow_c's
 * behaviour.
 */
#include "dialogs/move_window.h"

#include "resources/operation_templates.h"
#include "resources/program_resources.h"
#include "ui/open_help.h"

#include <platform/api.h>

MoveWindow_c::MoveWindow_c() : OperationWindow_c(kMovingDialog, help_anchor::kCopyMove, true) {}

void MoveWindow_c::OnOpen(HWND dialog) { SetDlgItemTextW(dialog, kSmallWindowTextId, u"Moving files..."); }
