// Select by mask: asks for a mask and marks (or unmarks) the active pane's
// entries that match it; a mask that was used joins the recent masks.
#pragma once

#include "dialogs/ask_mask.h"

void SelectByMask(MaskMode mode);
