// Windows, messages, timers, focus, capture, hot keys, dialogs and menus.
#pragma once

#include <platform/types.h>
