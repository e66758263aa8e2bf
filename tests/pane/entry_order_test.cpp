// The seven sort orders with their grouping rules.
#include "pane/entry_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

FileEntry Entry(std::u16string_view name, bool folder = false, uint64_t size = 0, uint64_t time = 0) {
    FileEntry e{};
    e.flags = 0;
    e.colourGroup = nullptr;
    e.iconIndex = -1;
    std::copy(name.begin(), name.end(), e.cFileName);
    e.cFileName[name.size()] = 0;
    e.dwFileAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : 0;
    e.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    e.nFileSizeLow = static_cast<DWORD>(size);
    for (FILETIME* t : {&e.ftLastWriteTime, &e.ftLastAccessTime, &e.ftCreationTime}) {
        t->dwHighDateTime = static_cast<DWORD>(time >> 32);
        t->dwLowDateTime = static_cast<DWORD>(time);
    }
    return e;
}

FileEntry Parent() {
    FileEntry e = Entry(u"..", true);
    e.flags = ENTRY_PARENT;
    return e;
}

std::vector<std::u16string> Names(const std::vector<FileEntry>& entries) {
    std::vector<std::u16string> out;
    for (const auto& e : entries) out.emplace_back(e.Name());
    return out;
}

struct SortCase {
    const char* what;
    int32_t mode;
    bool reverse;
    std::vector<std::u16string> expected;
};

// A folder with a parent entry, folders and files whose keys differ in every mode.
std::vector<FileEntry> Sample() {
    return {
        Entry(u"b.txt", false, 10, 300),
        Entry(u"Zeta", true, 0, 100),
        Entry(u"A", false, 5'000'000'000ULL, 200),
        Entry(u"a.doc", false, 30, 100),
        Parent(),
        Entry(u"alpha", true, 0, 500),
        Entry(u"C.TXT", false, 20, 400),
    };
}

class SortTable : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortTable, OrdersAsTheModeSays) {
    auto entries = Sample();
    SortEntries(entries, GetParam().mode, GetParam().reverse);
    EXPECT_EQ(Names(entries), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SortTable,
    ::testing::Values(
        // Names: base names case-insensitively, so "A" and "a.doc" tie on the base and
        // the empty extension goes first.
        SortCase{"name", SORT_NAME, false, {u"..", u"alpha", u"Zeta", u"A", u"a.doc", u"b.txt", u"C.TXT"}},
        SortCase{"name reversed", SORT_NAME, true, {u"..", u"Zeta", u"alpha", u"C.TXT", u"b.txt", u"a.doc", u"A"}},
        // Extension: no extension first, then by extension, then by whole name; folders by name.
        SortCase{"extension", SORT_EXTENSION, false, {u"..", u"alpha", u"Zeta", u"A", u"a.doc", u"b.txt", u"C.TXT"}},
        // Size: larger first, with a size beyond 32 bits; folders stay in name order.
        SortCase{"size", SORT_SIZE, false, {u"..", u"alpha", u"Zeta", u"A", u"a.doc", u"C.TXT", u"b.txt"}},
        SortCase{"size reversed", SORT_SIZE, true, {u"..", u"Zeta", u"alpha", u"b.txt", u"C.TXT", u"a.doc", u"A"}},
        // Times: later first, folders by their time too.
        SortCase{"write time", SORT_WRITE_TIME, false, {u"..", u"alpha", u"Zeta", u"C.TXT", u"b.txt", u"A", u"a.doc"}},
        SortCase{"creation time reversed",
                 SORT_CREATION_TIME,
                 true,
                 {u"..", u"Zeta", u"alpha", u"a.doc", u"A", u"b.txt", u"C.TXT"}}));

TEST(SortEntries, UnsortedKeepsTheSearchOrder) {
    auto entries = Sample();
    const auto before = Names(entries);
    SortEntries(entries, SORT_UNSORTED, true);
    EXPECT_EQ(Names(entries), before);
}

TEST(SortEntries, UnknownModeStillGroupsParentAndFolders) {
    auto entries = Sample();
    SortEntries(entries, 99, false);
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_TRUE(entries[0].IsParent());
    EXPECT_TRUE(entries[1].IsFolder() && entries[2].IsFolder());
    for (size_t i = 3; i < entries.size(); ++i) EXPECT_FALSE(entries[i].IsFolder());
}

// The sort decides most pairs on keys of its own; whatever it does, the result
// must be ordered by the comparison itself. Names share long prefixes, differ
// in case and in non-ASCII letters, have several dots or none, and sizes and
// times repeat, so that every rule and every tie is met.
TEST(SortEntries, EveryModeOrdersByTheComparison) {
    const std::u16string stems[] = {u"File-0001", u"file-0001", u"FILE-00010", u"Ärger", u"ärger", u"Zebra",
                                    u".hidden",   u"a",         u"a.b",        u"Ωmega", u"ωmega", u"report"};
    const std::u16string exts[] = {u"", u".txt", u".TXT", u".tar.gz", u".", u".Ä"};
    // Also with a prefix every name shares, as in a camera's folder, and the
    // prefix alone as a name.
    for (const std::u16string prefix : {u"", u"IMG_"}) {
        std::vector<FileEntry> base;
        base.push_back(Parent());
        if (!prefix.empty()) base.push_back(Entry(prefix));
        uint64_t n = 0;
        for (const auto& stem : stems)
            for (const auto& ext : exts) {
                ++n;
                base.push_back(Entry(prefix + stem + ext, n % 5 == 0, n % 7, (n * 37) % 11));
            }
        for (int32_t mode = 1; mode <= 7; ++mode) {
            for (bool reverse : {false, true}) {
                auto entries = base;
                SortEntries(entries, mode, reverse);
                ASSERT_EQ(entries.size(), base.size());
                EXPECT_TRUE(entries[0].IsParent()) << mode;
                for (size_t i = 1; i < entries.size(); ++i)
                    EXPECT_FALSE(CompareEntries(entries[i], entries[i - 1], mode, reverse))
                        << "mode " << mode << " reverse " << reverse << " at " << i;
            }
        }
    }
}

TEST(SortEntries, LargeListsKeepEveryRecord) {
    std::vector<FileEntry> entries;
    for (int i = 0; i < 5000; ++i) {
        std::u16string name = u"f" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"-" +
                              std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
        entries.push_back(Entry(name, i % 7 == 0, static_cast<uint64_t>(i % 13), static_cast<uint64_t>(i)));
    }
    SortEntries(entries, SORT_SIZE, true);
    uint64_t timeSum = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        timeSum += entries[i].ftLastWriteTime.dwLowDateTime;
        if (i > 0) {
            EXPECT_FALSE(CompareEntries(entries[i], entries[i - 1], SORT_SIZE, true)) << i;
        }
    }
    EXPECT_EQ(timeSum, 4999ull * 5000 / 2);  // each record once: none lost or doubled
}

// The stepped sort reaches an order of the comparison, with every record
// once, whatever the budget of its steps: runs, merges over several steps
// and permutation cycles cut between steps.
TEST(SteppedSort, OrdersAsTheComparisonInBoundedSteps) {
    std::vector<FileEntry> base;
    base.push_back(Parent());
    for (int i = 0; i < 20000; ++i) {
        const int k = (i * 7919) % 20000;
        std::u16string name = (k % 3 ? u"IMG_" : u"img_") + std::u16string(1, static_cast<char16_t>(u'a' + k % 26));
        for (char c : std::to_string(k)) name.push_back(static_cast<char16_t>(c));
        if (k % 4) name += u".jpg";
        base.push_back(Entry(name, k % 11 == 0, static_cast<uint64_t>(k % 17), static_cast<uint64_t>(k % 23)));
    }
    struct Case {
        int32_t mode;
        bool reverse;
        size_t budget;
    } cases[] = {{SORT_NAME, false, 16000},        {SORT_NAME, true, 1},
                 {SORT_EXTENSION, false, 777},     {SORT_SIZE, true, 5000},
                 {SORT_WRITE_TIME, false, 100000}, {SORT_UNSORTED, false, 10},
                 {SORT_CREATION_TIME, true, 4096}};
    for (const Case& c : cases) {
        auto entries = base;
        SteppedSort_c sort(entries, c.mode, c.reverse);
        int steps = 1;
        while (!sort.Step(c.budget)) ++steps;
        if (c.mode != SORT_UNSORTED && c.budget < 20000) {
            EXPECT_GT(steps, 2) << c.mode;
        }
        EXPECT_TRUE(entries[0].IsParent()) << c.mode;
        if (c.mode == SORT_UNSORTED) {
            EXPECT_EQ(Names(entries), Names(base)) << "the search's order stays";
            continue;
        }
        uint64_t sizes = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            sizes += entries[i].Size();
            if (i > 0) {
                ASSERT_FALSE(CompareEntries(entries[i], entries[i - 1], c.mode, c.reverse))
                    << "mode " << c.mode << " budget " << c.budget << " at " << i;
            }
        }
        uint64_t expected = 0;
        for (const FileEntry& e : base) expected += e.Size();
        EXPECT_EQ(sizes, expected) << "each record once";
        // With names unique whatever their case, the order is the plain sort's.
        if (c.mode == SORT_NAME) {
            auto plain = base;
            SortEntries(plain, c.mode, c.reverse);
            EXPECT_EQ(Names(entries), Names(plain));
        }
    }
}

}  // namespace
