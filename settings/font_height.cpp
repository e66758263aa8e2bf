#include "settings/font_height.h"

#include "base/device_queries.h"
#include "settings/setting_changes.h"

#include <platform/api.h>

#include <algorithm>

int ScreenDensity() { return IsHighResolution() ? 2 : 1; }

int DefaultFontHeight() { return 14 * ScreenDensity(); }

int LargestFontHeight() {
    const int k = ScreenDensity();
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // The room between the task bar and the menu bar, above the input panel.
    const int room = height - 2 * 26 * k - 80 * k;
    const bool stacked = config::pane_force_layout == 0 || (config::pane_force_layout == -1 && width < height);
    const int thickness = config::splitter_thickness > 0 ? config::splitter_thickness : 6 * k;
    const int pane = stacked ? (room - thickness) / 2 : room;
    // A pane holds its header (text + 2), a line, a row (text + 3 with its
    // gaps), the info line (text) and 2 more: three text heights and 8; the
    // font's text may stand one pixel taller than its height.
    return std::clamp((pane - 8) / 3 - 1, 1, SettingRange(config::font_height).highest);
}

int UsableFontHeight(int height) {
    if (height <= 0) height = DefaultFontHeight();
    return std::clamp(height, 1, LargestFontHeight());
}

void ResolveFontHeight() {
    const int density = ScreenDensity();
    int height = config::font_height;
    if (height > 0 && config::font_height_density > 0 && config::font_height_density != density)
        height = height * density / config::font_height_density;
    WriteSetting(config::font_height, UsableFontHeight(height));
    WriteSetting(config::font_height_density, density);
}
