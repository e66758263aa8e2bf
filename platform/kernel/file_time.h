// Host times <-> the device's file times (100 ns units since 1601, UTC).
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <ctime>

namespace kernel {

// Converts between Unix times and FILETIME through one signed 64-bit count of 100 ns units,
// shifted by this distance between the two epochs.
inline constexpr int64_t kUnixEpochAsFileTime = 116444736000000000LL;

inline int64_t ToInt64(const FILETIME& ft) {
    return static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}

// Times before 1601 become 0, since the halves are unsigned.
inline FILETIME FromInt64(int64_t v) {
    const auto u = static_cast<uint64_t>(v < 0 ? 0 : v);
    return FILETIME{static_cast<DWORD>(u & 0xFFFFFFFFu), static_cast<DWORD>(u >> 32)};
}

inline FILETIME FileTimeFromUnix(int64_t seconds, uint32_t nanoseconds) {
    return FromInt64(seconds * 10000000LL + nanoseconds / 100 + kUnixEpochAsFileTime);
}

inline timespec UnixFromFileTime(const FILETIME& ft) {
    const int64_t units = ToInt64(ft) - kUnixEpochAsFileTime;
    int64_t seconds = units / 10000000LL;
    int64_t rest = units % 10000000LL;
    // Division truncates toward zero, but tv_nsec must not be negative: -1 unit becomes second -1
    // with 999999900 ns.
    if (rest < 0) rest += 10000000LL, --seconds;
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>(rest * 100);
    return ts;
}

}  // namespace kernel
