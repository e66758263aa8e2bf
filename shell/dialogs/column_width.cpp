/*
 * Takes a fraction of the screen width less a reserve, rounded: width 240, low resolution, 0.25
 * gives 55.
 */
#include "shell/dialogs/column_width.h"

#include "pane/path_helpers.h"
#include "shell/dialogs/dialog_host.h"

#include <cmath>

int ColumnWidth(double fraction) {
    const int usable = DialogScreenWidth() - (IsHighResolution() ? 40 : 20);
    return static_cast<int>(std::lround(usable * fraction));
}
