/*
 * Turns a share of the screen width into pixels: half of 240 gives 110.
 */
#include "ui/column_width.h"

#include "base/path_helpers.h"
#include "base/screen_resolution.h"
#include "ui/dialog_host.h"

#include <cmath>

int ColumnWidth(double fraction) {
    const int usable = DialogScreenWidth() - (IsHighResolution() ? 40 : 20);
    return static_cast<int>(std::lround(usable * fraction));
}
