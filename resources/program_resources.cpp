/*
 * Calls the registration function of each resource module in turn and does no other work itself.
 * The modules build their own data and hand it over. Nothing here discovers modules, so a new one
 * needs its call added to the list.
 */
#include "resources/program_resources.h"

#include "resources/bookmark_templates.h"
#include "resources/copy_move_dialogs.h"
#include "resources/delete_rename_dialogs.h"
#include "resources/dialog_resources.h"
#include "resources/find_templates.h"
#include "resources/header_bitmaps.h"
#include "resources/mask_dialog_template.h"
#include "resources/options_templates.h"
#include "resources/properties_templates.h"
#include "resources/question_dialogs.h"
#include "resources/toolbar_bitmaps.h"

void RegisterProgramResources() {
    RegisterDialogResources();
    RegisterHeaderBitmaps();
    RegisterToolBarResources();
    RegisterMaskDialog();
    RegisterBookmarkDialogs();
    RegisterPropertiesDialogs();
    RegisterCopyMoveDialogs();
    RegisterQuestionDialogs();
    RegisterFindDialogs();
    RegisterOptionsTemplates();
    RegisterDeleteRenameDialogs();
}
