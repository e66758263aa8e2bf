// The device's system colours.
#pragma once

#include <platform/types.h>

namespace gdi {

// `index` without the index flag, 0 to C_SYS_COLOR_TYPES - 1.
COLORREF SysColor(int index);

}  // namespace gdi
