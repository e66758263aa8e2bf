// Wall-clock time and file time conversions, in the host's time zone.
#include "kernel/file_time.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <atomic>
#include <chrono>
#include <ctime>

namespace {

// Converts between file times (100 ns units since 1601, UTC), calendar fields and the host's local
// time, and supplies the current time. File times are split into a day number and a rest within
// the day, and the two civil-date helpers turn day numbers into dates and back. GetSystemTime and
// GetLocalTime chain NowAsFileTime with the public conversions. The current time comes from the
// host clock, or from device time once SetVirtualWallTime has stored a base and virtual time is
// on.
constexpr int64_t kUnitsPerSecond = 10000000;
constexpr int64_t kUnitsPerDay = kUnitsPerSecond * 86400;
// Largest valid file time: the end of year 30827.
constexpr int64_t kMaxFileTime = 0x7FFFFFFFFFFFFFFFLL;

std::atomic<bool> g_wallSet{false};
std::atomic<int64_t> g_wallBase{0};     // file time (UTC) at g_wallBaseMs
std::atomic<uint64_t> g_wallBaseMs{0};  // device time when the wall clock was set

int64_t NowAsFileTime() {
    // Both conditions are needed: with virtual time off, a stored base is ignored and the host
    // clock is used.
    if (g_wallSet.load() && platform::VirtualTimeOn()) {
        const uint64_t elapsed = platform::DeviceTimeMs() - g_wallBaseMs.load();
        // Milliseconds become 100 ns units, so 1500 ms elapsed adds 15,000,000.
        return g_wallBase.load() + static_cast<int64_t>(elapsed) * 10000;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100 + kernel::kUnixEpochAsFileTime;
}

// Days since 1601-01-01 <-> civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds down for negative years too, so that yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Gives the day within the March-based year: 1 March is 0 and 1 January is (153 * 10 + 2) / 5
    // = 306. The unsigned sum with -3 wraps round to m - 3 as intended.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1601-01-01, era 4 and day 306 give 584388 + 306 - 719468
    // + 134774 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 134774;  // 1970-01-01 is day 134774
}

// Inverse of DaysFromCivil: day 0 gives era 4, doe 306, yoe 0 and mp 10, hence 1 January, and the
// final (m <= 2) lifts 1600 to 1601.
void CivilFromDays(int64_t days, int64_t& y, unsigned& m, unsigned& d) {
    const int64_t z = days - 134774 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. On the era's last day, 146096 - 100 + 4 - 1
    // = 145999 still yields year 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table; SystemTimeToFileTime tests the month before it calls
// this.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// The host zone's offset from UTC, in seconds, at a UTC instant.
int64_t ZoneOffsetAt(int64_t unixSeconds) {
    const auto t = static_cast<time_t>(unixSeconds);
    struct tm local;
    // A time the host cannot convert is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

int64_t UnixSeconds(int64_t fileTime) {
    const int64_t units = fileTime - kernel::kUnixEpochAsFileTime;
    // Rounds down, where plain division would round towards zero: one unit before 1970 belongs to
    // second -1, not 0.
    return units >= 0 ? units / kUnitsPerSecond : -((-units + kUnitsPerSecond - 1) / kUnitsPerSecond);
}

}  // namespace

namespace platform {

// In virtual time the wall clock starts at `fileTimeUtc` and moves with
// device time, so that screens showing the time are repeatable.
void SetVirtualWallTime(uint64_t fileTimeUtc) {
    g_wallBase.store(static_cast<int64_t>(fileTimeUtc));
    g_wallBaseMs.store(DeviceTimeMs());
    // Stored last, so that a reader that first sees the flag set finds both base values in place.
    g_wallSet.store(true);
}

}  // namespace platform

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
    if (!fileTime || !systemTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t v = kernel::ToInt64(*fileTime);
    if (v < 0 || v > kMaxFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t days = v / kUnitsPerDay;
    int64_t rest = v % kUnitsPerDay;
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    systemTime->wYear = static_cast<WORD>(y);
    systemTime->wMonth = static_cast<WORD>(m);
    systemTime->wDay = static_cast<WORD>(d);
    // Sunday is 0, so day 0 gives 1.
    systemTime->wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 1601-01-01 was a Monday
    systemTime->wHour = static_cast<WORD>(rest / (kUnitsPerSecond * 3600));
    rest %= kUnitsPerSecond * 3600;
    systemTime->wMinute = static_cast<WORD>(rest / (kUnitsPerSecond * 60));
    rest %= kUnitsPerSecond * 60;
    systemTime->wSecond = static_cast<WORD>(rest / kUnitsPerSecond);
    // Units below a millisecond are dropped, so a round trip through SYSTEMTIME can lose up to
    // 9999 units.
    systemTime->wMilliseconds = static_cast<WORD>((rest % kUnitsPerSecond) / 10000);
    return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME fileTime) {
    // The month is checked before DaysInMonth uses it, and the year limit keeps the product below
    // within 64 bits. wDayOfWeek is neither checked nor used.
    if (!st || !fileTime || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
        st->wDay < 1 || st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 ||
        st->wSecond > 59 || st->wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t days = DaysFromCivil(st->wYear, st->wMonth, st->wDay);
    const int64_t v = days * kUnitsPerDay + (st->wHour * 3600LL + st->wMinute * 60LL + st->wSecond) * kUnitsPerSecond +
                      st->wMilliseconds * 10000LL;
    *fileTime = kernel::FromInt64(v);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
    if (!fileTime || !localFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The offset is the one in force at that instant, not today's, so summer and winter times can
    // shift differently. An offset of 7200 seconds adds 72,000,000,000 units.
    const int64_t v = kernel::ToInt64(*fileTime);
    *localFileTime = kernel::FromInt64(v + ZoneOffsetAt(UnixSeconds(v)) * kUnitsPerSecond);
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime) {
    if (!localFileTime || !fileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t local = kernel::ToInt64(*localFileTime);
    // The offset depends on the instant itself: guess, then correct once.
    int64_t offset = ZoneOffsetAt(UnixSeconds(local));
    // Suppose the offset goes from +1 to +2 hours at 01:00 UTC. Local 01:30, read as UTC, first
    // gives +2; 23:30 UTC then gives +1, and the result is 00:30 UTC.
    offset = ZoneOffsetAt(UnixSeconds(local - offset * kUnitsPerSecond));
    *fileTime = kernel::FromInt64(local - offset * kUnitsPerSecond);
    return TRUE;
}

// Compares as unsigned, so values with the top bit set sort last. Neither pointer may be null.
LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
    const auto x = static_cast<uint64_t>(kernel::ToInt64(*a));
    const auto y = static_cast<uint64_t>(kernel::ToInt64(*b));
    return x < y ? -1 : x > y ? 1 : 0;
}

void GetSystemTime(LPSYSTEMTIME time) {
    if (!time) return;
    const FILETIME ft = kernel::FromInt64(NowAsFileTime());
    FileTimeToSystemTime(&ft, time);
}

void GetLocalTime(LPSYSTEMTIME time) {
    if (!time) return;
    const FILETIME utc = kernel::FromInt64(NowAsFileTime());
    FILETIME local;
    // Fails only on null pointers, so local is set when the next line reads it.
    FileTimeToLocalFileTime(&utc, &local);
    FileTimeToSystemTime(&local, time);
}
