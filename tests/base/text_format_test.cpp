// Size texts and grouped numbers.
#include "base/text_format.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Plain bytes run up to 524287, whole kilobytes from there to 5 M, then megabytes and gigabytes
// with one decimal. Kilobytes are cut off, so 5242879 gives 5119 K, but megabytes are rounded, so
// one byte less than 1 G shows as 1024.0 M. Texts from 1 G to below 4 G have a blank on both
// sides. The unit flag changes only the byte range.
TEST(FormatSizeTest, ThresholdsAndUnits) {
    const struct {
        uint64_t size;
        const char16_t* withoutUnit;
        const char16_t* withUnit;
    } cases[] = {
        {0, u"0", u"0 bytes"},
        {524287, u"524287", u"524287 bytes"},
        {524288, u"512 K", u"512 K"},
        {5242879, u"5119 K", u"5119 K"},
        {5242880, u"5.0 M", u"5.0 M"},
        {(1u << 30) - 1, u"1024.0 M", u"1024.0 M"},
        {1u << 30, u" 1.0 G ", u" 1.0 G "},
        {3221225472u, u" 3.0 G ", u" 3.0 G "},
        {uint64_t{1} << 32, u"4.0 G", u"4.0 G"},
        // Above 4 GB the lower half alone would say "bytes": the whole size counts.
        {(uint64_t{1} << 32) + 100, u"4.0 G", u"4.0 G"},
        {uint64_t{5} << 40, u"5120.0 G", u"5120.0 G"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(FormatSize(c.size, false), c.withoutUnit);
        EXPECT_EQ(FormatSize(c.size, true), c.withUnit);
    }
}

// The pane's sizes carry a unit at every size, and kilobytes from 1 K on.
TEST(FormatSizeTest, BriefSizesAndTheMarkedSummary) {
    // Kilobytes are cut off here too: 136922 / 1024 is 133.7 and shows as 133 K. The gigabyte
    // texts have no blanks around them.
    const struct {
        uint64_t size;
        const char16_t* text;
    } cases[] = {
        {0, u"0 bytes"},      {1023, u"1023 bytes"},
        {1024, u"1 K"},       {136922, u"133 K"},
        {487740, u"476 K"},   {524287, u"511 K"},
        {524288, u"512 K"},   {5242880, u"5.0 M"},
        {1u << 30, u"1.0 G"}, {uint64_t{1} << 32, u"4.0 G"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatSizeBrief(c.size), c.text) << c.size;
    // The bytes come first, then the number of files, which alone decides between "file" and
    // "files".
    EXPECT_EQ(FormatMarkedSummary(487740, 3), u"476 K in 3 files");
    EXPECT_EQ(FormatMarkedSummary(12, 1), u"12 bytes in 1 file");
    EXPECT_EQ(FormatMarkedSummary(0, 2), u"0 bytes in 2 files");
}

// The skipped count alone decides: at 0 the text is empty however many files were done, and with 1
// skipped it appears even when none were.
TEST(FormatJobEndTest, SaysWhatWasSkippedAndNothingOtherwise) {
    EXPECT_EQ(FormatJobEnd(12, 3, u"copied"), u"12 copied, 3 skipped");
    EXPECT_EQ(FormatJobEnd(0, 1, u"moved"), u"0 moved, 1 skipped");
    EXPECT_EQ(FormatJobEnd(12, 0, u"copied"), u"");
}

// Groups are counted from the right, and zeros inside later groups must survive: 1002003 is "1 002
// 003". The largest 64-bit value takes 26 characters, 20 digits and 6 spaces.
TEST(FormatGroupedNumberTest, GroupsOfThree) {
    const struct {
        uint64_t n;
        const char16_t* text;
    } cases[] = {
        {0, u"0"},
        {7, u"7"},
        {999, u"999"},
        {1000, u"1 000"},
        {1002003, u"1 002 003"},
        {12345678, u"12 345 678"},
        {18446744073709551615u, u"18 446 744 073 709 551 615"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGroupedNumber(c.n), c.text) << c.n;
}

}  // namespace

namespace {

// A control character is drawn as 0xF000 plus its code, so a line feed (0x0A) becomes 0xF00A.
// Blanks turn into U+2423 only when the name holds nothing else.
TEST(VisibleName, ControlCharactersAndBlankNamesGetVisibleForms) {
    const struct {
        std::u16string name;
        std::u16string drawn;
        bool same;  // the name itself, not a copy
    } cases[] = {
        {u"report.txt", u"report.txt", true},
        {u"a b", u"a b", true},
        {u"", u"", true},
        {u"\xDCFF\xF02A", u"\xDCFF\xF02A", true},  // the device's stand-ins draw as they are
        {u"a\nb",
         u"a\xF00A"
         u"b",
         false},
        {u"\x01\x1F\x7F", u"\xF001\xF01F\xF07F", false},
        {u"  ", u"\u2423\u2423", false},
        {u"\u00A0\u3000 ", u"\u2423\u2423\u2423", false},
        {u" \t", u" \xF009", false},  // not blanks only: the space stays
    };
    for (const auto& c : cases) {
        // The returned view may point into this string, so it has to live as long as the view is
        // used.
        std::u16string storage;
        const std::u16string_view drawn = VisibleName(c.name, storage);
        EXPECT_EQ(drawn, c.drawn) << std::string(c.name.begin(), c.name.end());
        // Equal data pointers show that an unchanged name is handed back without a copy.
        EXPECT_EQ(drawn.data() == c.name.data(), c.same) << std::string(c.name.begin(), c.name.end());
    }
}

}  // namespace
