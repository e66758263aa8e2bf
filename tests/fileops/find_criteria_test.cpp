// The find conditions in tables: folders, time bounds, size bounds and the
// attribute masks on find records; the age limit, the size units and the
// combined date range as the Size/Date page computes them.
#include "fileops/find/find_criteria.h"

#include <gtest/gtest.h>

namespace {

// The cast keeps the low 32 bits and the shift brings down the high ones, so small test values
// such as 400 sit wholly in dwLowDateTime. Ticks is the exact inverse.
FILETIME Ft(uint64_t ticks) { return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)}; }
// The high half is widened to 64 bits before the shift; shifting a 32-bit DWORD by 32 would be
// undefined.
uint64_t Ticks(const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

WIN32_FIND_DATAW Record(DWORD attributes, uint64_t size, uint64_t written) {
    // Value-initialised, so the name is empty and the fields not set below are zero; a case then
    // depends only on the attributes, size and write time it gives.
    WIN32_FIND_DATAW d{};
    d.dwFileAttributes = attributes;
    d.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    d.nFileSizeLow = static_cast<DWORD>(size);
    d.ftLastWriteTime = Ft(written);
    return d;
}

TEST(FindCriteriaTest, MeetsTestsFoldersTimesSizesAndAttributes) {
    // The low half of this value is 0, so a comparison of nFileSizeLow alone would take the file
    // for an empty one and let it pass the maximum of kBig - 1. The case expects it to fail.
    constexpr uint64_t kBig = 5ull << 32;  // beyond 32 bits
    struct Case {
        const char* label;
        DWORD flags;
        DWORD attributes;
        uint64_t size, written;
        bool expected;
        // The defaults let a row stop after its last relevant column. A limit of 0 is harmless
        // without its flag: the first row has 10 bytes against a maxSize of 0 and still passes,
        // because FIND_MAX_SIZE is not set.
        uint64_t minSize = 0, maxSize = 0;
        DWORD mustHave = 0, mustNot = 0;
    } cases[] = {
        {"a plain file passes no conditions", 0, FILE_ATTRIBUTE_ARCHIVE, 10, 500, true},
        {"a folder fails without folders", 0, FILE_ATTRIBUTE_DIRECTORY, 0, 500, false},
        {"a folder passes with folders", FIND_FOLDERS, FILE_ATTRIBUTE_DIRECTORY, 0, 500, true},
        {"written before the lower bound", FIND_NOT_BEFORE, 0, 1, 399, false},
        {"written at the lower bound", FIND_NOT_BEFORE, 0, 1, 400, true},
        {"written at the upper bound", FIND_NOT_AFTER, 0, 1, 600, true},
        {"written after the upper bound", FIND_NOT_AFTER, 0, 1, 601, false},
        {"empty file, minimum 0", FIND_MIN_SIZE, 0, 0, 500, true, 0},
        {"smaller than the minimum", FIND_MIN_SIZE, 0, 99, 500, false, 100},
        {"equal to the minimum", FIND_MIN_SIZE, 0, 100, 500, true, 100},
        {"equal to the maximum", FIND_MAX_SIZE, 0, 100, 500, true, 0, 100},
        {"larger than the maximum", FIND_MAX_SIZE, 0, 101, 500, false, 0, 100},
        {"sizes compare in 64 bits", FIND_MAX_SIZE, 0, kBig, 500, false, 0, kBig - 1},
        {"has one of the wanted attributes", FIND_ATTRIBUTES, FILE_ATTRIBUTE_HIDDEN, 1, 500, true, 0, 0,
         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY},
        {"has none of the wanted attributes", FIND_ATTRIBUTES, FILE_ATTRIBUTE_ARCHIVE, 1, 500, false, 0, 0,
         FILE_ATTRIBUTE_HIDDEN},
        {"has an unwanted attribute", FIND_ATTRIBUTES, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, 1, 500, false, 0,
         0, FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_HIDDEN},
        {"masks count only with FIND_ATTRIBUTES", 0, FILE_ATTRIBUTE_HIDDEN, 1, 500, true, 0, 0, 0,
         FILE_ATTRIBUTE_HIDDEN},
    };
    for (const Case& c : cases) {
        FindCriteria criteria;
        criteria.flags = c.flags;
        // Both bounds are filled in for every row, and the flags decide which one counts. Rows
        // that test something else are written at 500, inside 400 to 600, so time can't decide
        // them.
        criteria.notBefore = Ft(400);
        criteria.notAfter = Ft(600);
        criteria.minSize = c.minSize;
        criteria.maxSize = c.maxSize;
        criteria.mustHave = c.mustHave;
        criteria.mustNot = c.mustNot;
        EXPECT_EQ(criteria.Meets(Record(c.attributes, c.size, c.written)), c.expected) << c.label;
    }
}

TEST(FindCriteriaTest, AgeLimitIsExactIn64Bits) {
    const FILETIME now = Ft(133'000'000'000'000'000ull);
    struct Case {
        int64_t count;
        int unit;
        // The distance back from now in ticks of 100 ns, 10'000'000 to the second. The units run
        // from 0 to 4: minutes, hours, days, 30 days (2'592'000 s) and 365 days (31'536'000 s).
        // The first row gives 18'000 s, or 180'000'000'000 ticks, far over the 4'294'967'295 that
        // 32 bits hold.
        uint64_t back;
    } cases[] = {
        {300, 0, 5ull * 3600 * 10'000'000},  // 300 minutes: five hours, beyond 32 bits
        {2, 1, 2ull * 3600 * 10'000'000},
        {1, 2, 86400ull * 10'000'000},
        {1, 3, 2'592'000ull * 10'000'000},
        {10, 4, 10ull * 31'536'000 * 10'000'000},
        {0, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ticks(AgeLimit(now, c.count, c.unit)), Ticks(now) - c.back) << c.count << " of unit " << c.unit;
}

TEST(FindCriteriaTest, SizeLimitTakesTheNumberAsUnsigned32BitsThenShifts) {
    EXPECT_EQ(SizeLimit(100, 0), 100u);
    // Each unit step is a shift by 10 bits: unit 0 leaves the number as bytes, unit 1 multiplies
    // by 1024, unit 2 by 1'048'576.
    EXPECT_EQ(SizeLimit(5, 1), 5u * 1024);
    EXPECT_EQ(SizeLimit(3, 2), 3u << 20);
    EXPECT_EQ(SizeLimit(-1, 0), 0xFFFFFFFFull) << "a negative number is taken as unsigned";
    // The order matters: the number is first cut to 32 bits and then widened, so the result keeps
    // all 52 bits. A 32-bit shift would lose the top 20.
    EXPECT_EQ(SizeLimit(-1, 2), 0xFFFFFFFFull << 20) << "shifted in 64 bits";
}

TEST(FindCriteriaTest, DateRangeFromAgeAndPickers) {
    // In order of time these are 200 (earlyAge), 300 (from), 500 (age), 700 (lateAge) and 900
    // (to). An age limit can thus fall on either side of the first picker, and the later of the
    // two has to become the lower bound.
    const FILETIME age = Ft(500), from = Ft(300), to = Ft(900), lateAge = Ft(700), earlyAge = Ft(200);
    struct Case {
        const char* label;
        const FILETIME* age;
        bool pickers;
        DWORD flags;
        // A 1 here means that SetDateRange must leave the field alone, since 1 is what the loop
        // puts there beforehand.
        uint64_t notBefore, notAfter;
    } cases[] = {
        {"nothing ticked", nullptr, false, 0, 1, 1},
        {"age alone", &age, false, FIND_NOT_BEFORE, 500, 1},
        {"pickers alone", nullptr, true, FIND_NOT_BEFORE | FIND_NOT_AFTER, 300, 900},
        {"both: the age limit is later", &age, true, FIND_NOT_BEFORE | FIND_NOT_AFTER, 500, 900},
        {"both: the first picker is later", &earlyAge, true, FIND_NOT_BEFORE | FIND_NOT_AFTER, 300, 900},
        {"both: an age limit past the first picker", &lateAge, true, FIND_NOT_BEFORE | FIND_NOT_AFTER, 700, 900},
    };
    for (const Case& c : cases) {
        FindCriteria criteria;
        // The marker differs from every instant used above, so a bound written without its flag
        // would show up.
        criteria.notBefore = criteria.notAfter = Ft(1);
        SetDateRange(criteria, c.age, c.pickers ? &from : nullptr, c.pickers ? &to : nullptr);
        EXPECT_EQ(criteria.flags, c.flags) << c.label;
        EXPECT_EQ(Ticks(criteria.notBefore), c.notBefore) << c.label;
        EXPECT_EQ(Ticks(criteria.notAfter), c.notAfter) << c.label;
    }
}

TEST(FindCriteriaTest, StartingCriteriaAreEmptyWithBothInstantsNow) {
    const FindCriteria c = StartingCriteria();
    EXPECT_TRUE(c.mask.empty());
    EXPECT_TRUE(c.text.empty());
    EXPECT_EQ(c.flags, 0u);
    // The two must agree to the tick, so taking each from its own reading of the clock could break
    // this.
    EXPECT_EQ(Ticks(c.notBefore), Ticks(c.notAfter));
    const uint64_t now = Ticks(LocalNow());
    // The subtraction is unsigned: a notBefore later than now would wrap to a huge number and fail
    // as well, so the check bounds both directions.
    EXPECT_LE(now - Ticks(c.notBefore), 10ull * 10'000'000) << "within seconds of now";
}

}  // namespace
