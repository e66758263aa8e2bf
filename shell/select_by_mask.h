// Select by mask: asks for a mask and marks (or unmarks) the active pane's
// entries that match it. The mask dialog and the pane's marking by mask come
// with the selection dialog; until then this does nothing.
#pragma once

enum class MaskMode { Select, Clear };

void SelectByMask(MaskMode mode);
