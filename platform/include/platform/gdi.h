// Drawing: device contexts, pens, brushes, fonts, text, bitmaps and image lists.
#pragma once

#include <platform/types.h>
