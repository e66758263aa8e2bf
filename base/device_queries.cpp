/*
 * Wraps single system calls so that callers need no error handling: a failed message lookup gives
 * an empty string, and a missing clock frequency gives 0.0.
 */
#include "base/device_queries.h"

#include <platform/api.h>

#include <algorithm>

std::u16string SystemErrorText(DWORD code) {
    WCHAR text[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, 512, nullptr);
    std::u16string out(text, std::min<DWORD>(length, 511));
    if (!out.empty() && out.back() == u'\n') out.pop_back();
    return out;
}

// The longer side is used so that turning the screen does not change the answer.
bool IsHighResolution() { return std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) >= 480; }

double SecondsNow() {
    LARGE_INTEGER count{}, frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart ? static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart) : 0.0;
}
