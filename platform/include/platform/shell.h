// The handheld shell: menu bar, task bar, input panel, full screen, gestures, file start and file information.
#pragma once

#include <platform/types.h>
