// System colours with the handheld's defaults, and their stock brushes.
#include "gdi/sys_colors.h"

#include "gdi/gdi_object.h"

#include <platform/kernel.h>

#include <array>

namespace gdi {

namespace {

std::array<COLORREF, C_SYS_COLOR_TYPES>& Colors() {
    static std::array<COLORREF, C_SYS_COLOR_TYPES> colors = {
        RGB(200, 200, 200),  // scroll bar
        RGB(0, 128, 128),    // background (desktop)
        RGB(0, 0, 128),      // active caption
        RGB(128, 128, 128),  // inactive caption
        RGB(255, 255, 255),  // menu
        RGB(255, 255, 255),  // window
        RGB(0, 0, 0),        // window frame
        RGB(0, 0, 0),        // menu text
        RGB(0, 0, 0),        // window text
        RGB(255, 255, 255),  // caption text
        RGB(192, 192, 192),  // active border
        RGB(192, 192, 192),  // inactive border
        RGB(128, 128, 128),  // application workspace
        RGB(0, 0, 128),      // highlight
        RGB(255, 255, 255),  // highlight text
        RGB(192, 192, 192),  // button face
        RGB(128, 128, 128),  // button shadow
        RGB(128, 128, 128),  // grey text
        RGB(0, 0, 0),        // button text
        RGB(192, 192, 192),  // inactive caption text
        RGB(255, 255, 255),  // button highlight
        RGB(0, 0, 0),        // 3D dark shadow
        RGB(224, 224, 224),  // 3D light
        RGB(0, 0, 0),        // tool tip text
        RGB(255, 255, 225),  // tool tip background
        RGB(192, 192, 192),  // static control background
        RGB(0, 0, 0),        // static control text
        RGB(0, 0, 128),      // gradient, active caption
        RGB(128, 128, 128),  // gradient, inactive caption
    };
    return colors;
}

int IndexOf(int index) {
    const int i = index & ~SYS_COLOR_INDEX_FLAG;
    return (i >= 0 && i < C_SYS_COLOR_TYPES) ? i : -1;
}

}  // namespace

COLORREF SysColor(int index) { return (index >= 0 && index < C_SYS_COLOR_TYPES) ? Colors()[index] : 0; }

}  // namespace gdi

DWORD GetSysColor(int index) {
    const int i = gdi::IndexOf(index);
    return i < 0 ? 0 : gdi::Colors()[i];
}

HBRUSH GetSysColorBrush(int index) {
    static std::array<HBRUSH, C_SYS_COLOR_TYPES> brushes{};
    const int i = gdi::IndexOf(index);
    if (i < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!brushes[i]) {
        auto brush = std::make_unique<gdi::BrushObject>();
        brush->stock = true;
        brush->sys_color = i;
        brushes[i] = gdi::AddObject(std::move(brush));
    }
    return brushes[i];
}

BOOL SetSysColors(int count, const int* indices, const COLORREF* colors) {
    if (count < 0 || (count > 0 && (!indices || !colors))) return FALSE;
    for (int k = 0; k < count; ++k) {
        const int i = gdi::IndexOf(indices[k]);
        if (i >= 0) gdi::Colors()[i] = colors[k] & 0xFFFFFF;
    }
    return TRUE;
}
