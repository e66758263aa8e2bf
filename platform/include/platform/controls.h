// Standard and common controls: classes, messages and notifications.
#pragma once

#include <platform/types.h>
