#include "shell/select_by_mask.h"

void SelectByMask(MaskMode) {}
