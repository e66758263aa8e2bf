/*
 * Comparing the longer side makes the answer independent of screen rotation.
 */
#include "base/screen_resolution.h"

#include <platform/api.h>

#include <algorithm>

bool IsHighResolution() { return std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) >= 480; }
