/*
 * Divides the performance counter by its frequency; a frequency of zero gives 0.0 instead of a
 * division by zero.
 */
#include "base/seconds_clock.h"

#include <platform/api.h>

double SecondsNow() {
    LARGE_INTEGER count{}, frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart ? static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart) : 0.0;
}
