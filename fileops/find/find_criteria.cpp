/*
 * Tests find records against the conditions of a search and computes the limits those conditions
 * use. Times are counted in 100-nanosecond steps and sizes in bytes, both in 64 bits. A limit
 * takes effect only when its flag is set, so value and flag belong together.
 */
#include "fileops/find/find_criteria.h"

#include <platform/api.h>

namespace {

uint64_t Ticks(const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

FILETIME FromTicks(uint64_t ticks) {
    FILETIME t;
    t.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    t.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return t;
}

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnitSeconds[kAgeUnitCount] = {60, 3600, 86400, 2'592'000, 31'536'000};
constexpr int kSizeShift[kSizeUnitCount] = {0, 10, 20};

}  // namespace

bool FindCriteria::Meets(const WIN32_FIND_DATAW& data) const {
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(flags & FIND_FOLDERS)) return false;
    // Both time bounds are inclusive: an entry written exactly at a bound passes.
    if ((flags & FIND_NOT_BEFORE) && CompareFileTime(&data.ftLastWriteTime, &notBefore) < 0) return false;
    if ((flags & FIND_NOT_AFTER) && CompareFileTime(&data.ftLastWriteTime, &notAfter) > 0) return false;
    const uint64_t size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if ((flags & FIND_MIN_SIZE) && size < minSize) return false;
    if ((flags & FIND_MAX_SIZE) && size > maxSize) return false;
    if (flags & FIND_ATTRIBUTES) {
        // One of the wanted attributes is enough, while a single unwanted one rejects the entry.
        if (mustHave != 0 && (data.dwFileAttributes & mustHave) == 0) return false;
        if (data.dwFileAttributes & mustNot) return false;
    }
    return true;
}

FILETIME LocalNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME t{};
    SystemTimeToFileTime(&now, &t);
    return t;
}

FindCriteria StartingCriteria() {
    FindCriteria c;
    c.notBefore = c.notAfter = LocalNow();
    return c;
}

FILETIME AgeLimit(const FILETIME& now, int64_t count, int unit) {
    // A unit out of range counts as days. Count 2 with unit 1 takes off 2 * 3600 * 10,000,000 =
    // 72,000,000,000 steps.
    const int64_t seconds = kUnitSeconds[unit >= 0 && unit < kAgeUnitCount ? unit : 2];
    return FromTicks(Ticks(now) - static_cast<uint64_t>(count * seconds * kTicksPerSecond));
}

uint64_t SizeLimit(int32_t number, int unit) {
    const int shift = kSizeShift[unit >= 0 && unit < kSizeUnitCount ? unit : 1];
    // Widening to 64 bits before the shift keeps large limits whole: 5000 with unit 2 gives
    // 5,242,880,000 bytes.
    return uint64_t(static_cast<uint32_t>(number)) << shift;
}

void SetDateRange(FindCriteria& criteria, const FILETIME* ageLimit, const FILETIME* pickerFrom,
                  const FILETIME* pickerTo) {
    // Flags are only added here, not cleared, and one picker without the other is ignored.
    if (ageLimit) {
        criteria.flags |= FIND_NOT_BEFORE;
        criteria.notBefore = *ageLimit;
    }
    if (pickerFrom && pickerTo) {
        criteria.flags |= FIND_NOT_BEFORE | FIND_NOT_AFTER;
        criteria.notBefore = ageLimit && CompareFileTime(ageLimit, pickerFrom) > 0 ? *ageLimit : *pickerFrom;
        criteria.notAfter = *pickerTo;
    }
}
