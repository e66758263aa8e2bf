/*
 * Turns a fraction of the usable screen width into whole pixels: 240 and 0.5 give 110 on an
 * ordinary screen.
 */
#include "ui/column_width.h"

#include "base/device_queries.h"
#include "base/path_helpers.h"
#include "ui/dialog_host.h"

#include <cmath>

int ColumnWidth(double fraction) {
    const int usable = DialogScreenWidth() - (IsHighResolution() ? 40 : 20);
    return static_cast<int>(std::lround(usable * fraction));
}
