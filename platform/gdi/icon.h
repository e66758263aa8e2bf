// Icons: images with alpha behind HICON handles.
#pragma once

#include <platform/types.h>

#include "gdi/image.h"

namespace gdi {

HICON AddIcon(Image image);
// The icon's picture, or null for a bad handle.
const Image* FindIcon(HICON icon);

}  // namespace gdi
