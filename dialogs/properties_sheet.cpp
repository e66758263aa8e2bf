#include "dialogs/properties_sheet.h"

#include "dialogs/properties_apply.h"
#include "dialogs/properties_page.h"
#include "dialogs/properties_state.h"
#include "dialogs/time_attributes_page.h"
#include "resources/properties_templates.h"
#include "ui/property_sheet_show.h"

bool PropertiesSheet(HWND owner, OperationContext_c& context, const TargetSet& targets) {
    if (targets.entries.empty()) return false;
    PropertiesState state(targets);
    const LPARAM param = reinterpret_cast<LPARAM>(&state);
    const SheetPage pages[] = {
        {kPropertiesPage, u"Properties", &PropertiesPageProc, param},
        {kTimeAttributesPage, u"Time/Attributes", &TimeAttributesPageProc, param},
    };
    // A page never opened sends no Apply: nothing of it changes.
    if (ShowPropertySheet(owner, pages, 0, u"Properties") != 1 || !(state.timeChanged || state.attributesChanged))
        return false;
    PropertiesApplier_c(owner).Run(context, targets, state.Change());
    return true;
}
