/*
 * Builds the six page objects on the stack, describes them in one table and returns the result of
 * ShowPropertySheet. One procedure serves all the pages, so each entry carries the address of its
 * own page object.
 */
#include "dialogs/options/options_sheet.h"

#include "dialogs/options/buttons_page.h"
#include "dialogs/options/confirmations_page.h"
#include "dialogs/options/misc_page.h"
#include "dialogs/options/panes_page.h"
#include "dialogs/options/style_page.h"
#include "dialogs/options/view_page.h"
#include "resources/options_templates.h"
#include "ui/property_sheet_show.h"

INT_PTR ShowOptionsSheet(OptionsOwner_c& owner) {
    StylePage_c style(owner);
    PanesPage_c panes(owner);
    ViewPage_c view(owner);
    MiscPage_c misc(owner);
    ButtonsPage_c buttons(owner);
    ConfirmationsPage_c confirmations(owner);
    // The base reference converts the page to OptionsPage_c before the cast, so each LPARAM holds
    // the same pointer type.
    const auto param = [](OptionsPage_c& page) { return reinterpret_cast<LPARAM>(&page); };
    const SheetPage pages[] = {
        {kStylePage, u"Style", &OptionsPage_c::Procedure, param(style)},
        {kPanesPage, u"Panes", &OptionsPage_c::Procedure, param(panes)},
        {kViewPage, u"View", &OptionsPage_c::Procedure, param(view)},
        {kMiscPage, u"Misc", &OptionsPage_c::Procedure, param(misc)},
        {kButtonsPage, u"Buttons", &OptionsPage_c::Procedure, param(buttons)},
        {kConfirmationsPage, u"Confirmations", &OptionsPage_c::Procedure, param(confirmations)},
    };
    // The pages can be locals because the call returns only once the sheet has closed.
    return ShowPropertySheet(owner.MainWindow(), pages, 0, u"Options");
}
