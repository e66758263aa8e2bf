// File times, local time in the host's zone, and date and time texts.
#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the conversions between calendar fields and 64-bit file times, local time in a host zone,
// the virtual wall clock, and date and time texts. Ft and U split and join the two 32-bit halves
// of a FILETIME, so that the tests can do plain arithmetic on it. The time zone is state of the
// whole process, so the tests that depend on it hold a ZoneGuard for their whole body.
FILETIME Ft(uint64_t v) { return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)}; }
uint64_t U(FILETIME ft) { return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }

// Runs a test body in a fixed host time zone, restoring the old one after.
class ZoneGuard {
public:
    // The old value is copied before setenv, because the pointer from getenv may no longer hold
    // after the variable changes.
    explicit ZoneGuard(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", zone, 1);
        // The C library takes up the new TZ value here.
        tzset();
    }
    ~ZoneGuard() {
        // An unset TZ has to be removed again, not set to an empty text, which would select UTC
        // instead of the host's own zone.
        if (had_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

TEST(FileTimes, SystemTimeConversionsRoundTrip) {
    // The counts are in units of 100 ns from the start of 1601, so one millisecond is 10000: the
    // 2000 row ends in 23:59:59.999 and lies 10000 below the next midnight. The third field of
    // SYSTEMTIME is the weekday and the fourth the day.
    struct Case {
        SYSTEMTIME st;
        uint64_t ft;
    } cases[] = {
        {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ull},
        {{2000, 2, 2, 29, 23, 59, 59, 999}, 125963423999990000ull},
        {{2024, 12, 2, 31, 12, 30, 15, 250}, 133801218152500000ull},
    };
    for (const auto& c : cases) {
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
        EXPECT_EQ(U(ft), c.ft) << c.st.wYear;
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(back.wYear, c.st.wYear);
        EXPECT_EQ(back.wMonth, c.st.wMonth);
        EXPECT_EQ(back.wDay, c.st.wDay);
        // The weekday has to be worked out from the count alone: count 0 is a Monday, 1.
        EXPECT_EQ(back.wDayOfWeek, c.st.wDayOfWeek) << c.st.wYear;
        EXPECT_EQ(back.wHour, c.st.wHour);
        EXPECT_EQ(back.wMinute, c.st.wMinute);
        EXPECT_EQ(back.wSecond, c.st.wSecond);
        EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
    }
    // A day missing from that year's February, a year before 1601, month 13 and hour 24. The
    // weekday 0 is not what fails: later tests convert valid dates with it.
    for (SYSTEMTIME bad : {SYSTEMTIME{2023, 2, 0, 29, 0, 0, 0, 0}, SYSTEMTIME{1600, 12, 0, 31, 0, 0, 0, 0},
                           SYSTEMTIME{2000, 13, 0, 1, 0, 0, 0, 0}, SYSTEMTIME{2000, 1, 0, 1, 24, 0, 0, 0}}) {
        FILETIME ft;
        EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // The first value with the top bit set, which would be negative as a signed number.
    const FILETIME tooLarge = Ft(0x8000000000000000ull);
    SYSTEMTIME st;
    EXPECT_FALSE(FileTimeToSystemTime(&tooLarge, &st));
}

TEST(FileTimes, CompareOrdersBy64BitValue) {
    // The low halves alone would give the opposite order: FFFFFFFF against 0.
    const FILETIME a = Ft(0x00000001FFFFFFFFull), b = Ft(0x0000000200000000ull);
    EXPECT_EQ(CompareFileTime(&a, &b), -1);
    EXPECT_EQ(CompareFileTime(&b, &a), 1);
    EXPECT_EQ(CompareFileTime(&a, &a), 0);
}

TEST(LocalTime, FollowsTheHostZoneWithItsSummerTime) {
    ZoneGuard zone("Europe/Berlin");
    const uint64_t hour = 36000000000ull;
    SYSTEMTIME winter{2024, 1, 0, 15, 12, 0, 0, 0}, summer{2024, 7, 0, 15, 12, 0, 0, 0};
    // The offset must follow the date being converted, not today's: noon UTC becomes 13:00 in
    // January and 14:00 in July.
    for (const auto& [st, offset] : {std::pair{winter, 1 * hour}, std::pair{summer, 2 * hour}}) {
        FILETIME utc, local, back;
        ASSERT_TRUE(SystemTimeToFileTime(&st, &utc));
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        EXPECT_EQ(U(local) - U(utc), offset);
        ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
        EXPECT_EQ(U(back), U(utc));
    }
}

TEST(LocalTime, VirtualWallClockMovesWithDeviceTime) {
    ZoneGuard zone("UTC");
    platform::UseVirtualTime(true, 5000);
    SYSTEMTIME start{2030, 6, 0, 1, 8, 0, 0, 0};
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&start, &ft));
    platform::SetVirtualWallTime(U(ft));
    // 61500 ms are one minute and 1.5 seconds, so 08:00 becomes 08:01:01.500.
    platform::AdvanceVirtualTime(61500);
    SYSTEMTIME now;
    GetLocalTime(&now);
    platform::UseVirtualTime(false);
    EXPECT_EQ(now.wYear, 2030);
    EXPECT_EQ(now.wHour, 8);
    EXPECT_EQ(now.wMinute, 1);
    EXPECT_EQ(now.wSecond, 1);
    EXPECT_EQ(now.wMilliseconds, 500);
}

TEST(DateTimeText, ShortDateAnd24HourTime) {
    // The weekday field says Sunday, yet the texts expect Tuesday: the name must come from the
    // date itself.
    const SYSTEMTIME st{2024, 3, 0, 5, 7, 4, 9, 0};
    WCHAR buffer[64];
    struct Case {
        bool date;
        DWORD flags;
        const char16_t* format;
        const char16_t* text;
    } cases[] = {
        {true, DATE_SHORTDATE, nullptr, u"3/5/2024"},
        {true, DATE_LONGDATE, nullptr, u"Tuesday, March 5, 2024"},
        {true, 0, u"dd.MM.yy 'at' ddd MMM", u"05.03.24 at Tue Mar"},
        {false, TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT, nullptr, u"07:04"},
        {false, 0, nullptr, u"07:04:09"},
        {false, TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER, u"h:mm tt", u"7:04"},
        {false, 0, u"h:mm:ss tt", u"7:04:09 AM"},
    };
    for (const auto& c : cases) {
        const int n = c.date ? GetDateFormatW(LOCALE_USER_DEFAULT, c.flags, &st, c.format, buffer, 64)
                             : GetTimeFormatW(LOCALE_USER_DEFAULT, c.flags, &st, c.format, buffer, 64);
        EXPECT_EQ(std::u16string(buffer), c.text);
        // The returned count includes the terminating zero, so "07:04" gives 6.
        EXPECT_EQ(n, static_cast<int>(std::u16string(c.text).size()) + 1);
    }
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, nullptr, 0), 9);
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace
