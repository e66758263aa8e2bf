#include "dialogs/properties_sheet.h"

#include "dialogs/properties_apply.h"
#include "dialogs/properties_pages.h"
#include "dialogs/properties_state.h"
#include "resources/properties_templates.h"

bool PropertiesSheet(HWND owner, OperationContext_c& context, const TargetSet& targets) {
    if (targets.entries.empty()) return false;
    PropertiesState state(targets);
    PropertiesPage_c properties(state);
    TimeAttributesPage_c timeAttributes(state);
    const SheetPage pages[] = {
        {kPropertiesPage, u"Properties", &properties},
        {kTimeAttributesPage, u"Time/Attributes", &timeAttributes},
    };
    // A page never opened sends no Apply: nothing of it changes.
    if (ShowPropertySheet(owner, pages, 0, u"Properties") != 1 || !(state.timeChanged || state.attributesChanged))
        return false;
    PropertiesApplier_c(owner).Run(context, targets, state.Change());
    return true;
}
