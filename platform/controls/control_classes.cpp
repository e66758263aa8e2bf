/*
 * Brings all the control classes into being through one function, reached by the registrar added
 * during static initialisation or by either of the common-controls entry points.
 */
#include "controls/control_classes.h"

#include "controls/button_control.h"
#include "controls/combo/combo_box.h"
#include "controls/datetime/date_time_picker.h"
#include "controls/edit/edit_control.h"
#include "controls/listview/list_view.h"
#include "controls/progress_bar.h"
#include "controls/scroll/scroll_bar.h"
#include "controls/static_control.h"
#include "controls/tab_control.h"
#include "controls/tool_tips.h"
#include "controls/up_down.h"
#include "gui/class_registry.h"

#include <platform/controls.h>

namespace controls {

// May run repeatedly, since each route calls it without checking whether another already has.
void RegisterControlClasses() {
    RegisterStatic();
    RegisterButton();
    RegisterEdit();
    RegisterComboBox();
    RegisterScrollBar();
    RegisterListView();
    RegisterProgressBar();
    RegisterUpDown();
    RegisterDateTimePicker();
    RegisterTabControl();
    RegisterToolTips();
}

// Whenever the controls are part of the program, dialog templates can name
// their classes.
[[maybe_unused]] const bool g_registrarAdded = (gui::AddClassRegistrar(&RegisterControlClasses), true);

}  // namespace controls

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    // A null pointer or a structure of another size fails before anything is registered. The
    // requested class set is not consulted: a valid call registers every class.
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    controls::RegisterControlClasses();
    return TRUE;
}

void InitCommonControls() { controls::RegisterControlClasses(); }
