// What the Find command looks for: a name mask, an optional text, and
// conditions on folders, last-write times, sizes and attributes, filled by
// the Find sheet and read by the search.
#pragma once

#include <platform/kernel.h>

#include <cstdint>
#include <string>

constexpr DWORD FIND_CASE = 0x1;
constexpr DWORD FIND_WHOLE_WORD = 0x2;
constexpr DWORD FIND_TEXT = 0x4;
constexpr DWORD FIND_NOT_BEFORE = 0x8;
constexpr DWORD FIND_NOT_AFTER = 0x10;
constexpr DWORD FIND_MIN_SIZE = 0x20;
constexpr DWORD FIND_MAX_SIZE = 0x40;
constexpr DWORD FIND_ATTRIBUTES = 0x80;
constexpr DWORD FIND_FOLDERS = 0x100;
constexpr DWORD FIND_SUBFOLDERS = 0x200;

// Where the search runs.
constexpr int kFindCurrentFolder = 0;
constexpr int kFindWholeDevice = 1;
constexpr int kFindSelectedFiles = 2;

struct FindCriteria {
    static constexpr size_t kMaxText = 255;

    std::u16string mask;
    std::u16string text;
    DWORD flags = 0;
    int area = kFindCurrentFolder;
    FILETIME notBefore{};
    FILETIME notAfter{};
    uint64_t minSize = 0;
    uint64_t maxSize = 0;
    DWORD mustHave = 0;
    DWORD mustNot = 0;

    // Whether an entry's record meets every condition but its name and
    // content, in the order folders, times, sizes, attributes. Last-write
    // times are compared as the record holds them.
    bool Meets(const WIN32_FIND_DATAW& data) const;
};

// Empty texts, no flags, no limits, and both instants the current local
// time as a file time.
FindCriteria StartingCriteria();

// The current local time as a file time.
FILETIME LocalNow();

// Units of the age limit, in the order the Size/Date page offers them:
// minutes, hours, days, months of 30 days, years of 365 days.
constexpr int kAgeUnitCount = 5;
// `now` less `count` units of `unit`, in 100-nanosecond steps, computed in
// 64 bits.
FILETIME AgeLimit(const FILETIME& now, int64_t count, int unit);

// Size units as offered: bytes, kBytes, MBytes. The number is read as a
// signed integer, taken as an unsigned 32-bit value and shifted by 0, 10 or
// 20 bits.
constexpr int kSizeUnitCount = 3;
uint64_t SizeLimit(int32_t number, int unit);

// The date range from the two date conditions. With the age alone the lower
// bound is the age limit; with the two pickers alone the bounds are theirs;
// with both the lower bound is the later of the age limit and the first
// picker, the upper bound the second picker.
void SetDateRange(FindCriteria& criteria, const FILETIME* ageLimit, const FILETIME* pickerFrom,
                  const FILETIME* pickerTo);
