// The UTF-16 C library: case, classes, strings, numbers, formatting, files.
#include "support/temp_device.h"

#include <platform/kernel.h>
#include <platform/wide.h>

#include <climits>
#include <gtest/gtest.h>

namespace karvo_test {
namespace {

// Checks the UTF-16 counterparts of the C library, from single characters through strings, numbers
// and formatting to opening files. Most tests are plain calls on literals and local buffers; the
// last one needs a temporary device with a file written from the host side. Besides the resulting
// text, the tests check returned counts and end pointers, because callers rely on those to find
// where parsing stopped or whether output was cut.
TEST(WideCase, MapsLettersOfManyScripts) {
    // Capital first, small letter second. The distance between the two varies, so no single offset
    // will do: 32 for A, 1 for 0139, and 121 downwards for 0178.
    const std::pair<char16_t, char16_t> pairs[] = {
        {u'A', u'a'},     {u'Z', u'z'},     {0x00C0, 0x00E0},  // Latin-1
        {0x00DE, 0x00FE}, {0x0178, 0x00FF}, {0x0100, 0x0101},  // Latin Extended-A
        {0x0139, 0x013A}, {0x017D, 0x017E}, {0x01CD, 0x01CE},  // Latin Extended-B
        {0x0187, 0x0188}, {0x1E9E, 0x00DF}, {0x1EA0, 0x1EA1},
        {0x0391, 0x03B1}, {0x03A3, 0x03C3}, {0x0386, 0x03AC},  // Greek
        {0x038F, 0x03CE}, {0x0401, 0x0451}, {0x0416, 0x0436},  // Cyrillic
        {0x042F, 0x044F}, {0x0490, 0x0491}, {0x0531, 0x0561},  // Armenian
        {0xFF21, 0xFF41},
    };
    for (const auto& [upper, lower] : pairs) {
        EXPECT_EQ(towlower(upper), lower) << std::hex << int(upper);
        // The capital sharp s has a small form, but Unicode's simple mapping gives 00DF no single
        // capital, so this pair holds one way only.
        if (upper != 0x1E9E) {
            EXPECT_EQ(towupper(lower), upper) << std::hex << int(lower);
        }
    }
    // 00D7 and 00F7 are the multiplication and division signs. They lie among the Latin-1 letters
    // exactly 32 apart, so shifting the whole range would turn one into the other.
    for (char16_t same : {u'1', u'-', char16_t(0x00D7), char16_t(0x00F7), char16_t(0x4E2D), char16_t(0xD800)}) {
        EXPECT_EQ(towlower(same), same);
        EXPECT_EQ(towupper(same), same);
    }
    // Two small letters share this capital: 03A3 itself goes to 03C3, as the table above expects.
    EXPECT_EQ(towupper(char16_t(0x03C2)), char16_t(0x03A3));  // final sigma
}

TEST(WideCase, CaseInsensitiveComparison) {
    EXPECT_EQ(_wcsicmp(u"\u0416\u0443\u043A.TXT", u"\u0436\u0423\u041A.txt"), 0);
    EXPECT_EQ(_wcsicmp(u"\u00C4rger", u"\u00E4RGER"), 0);
    // By raw code 'B' comes before 'a', so an ordinary comparison would give the opposite sign.
    EXPECT_LT(_wcsicmp(u"apple", u"BANANA"), 0);
    EXPECT_GT(_wcsicmp(u"b", u"A"), 0);
    EXPECT_LT(_wcsicmp(u"ab", u"abc"), 0);
    // The count of 10 ends just before the '!', which would otherwise make the texts differ.
    EXPECT_EQ(_wcsnicmp(u"HELLOworld", u"helloWORLD!", 10), 0);
    EXPECT_NE(wcscmp(u"a", u"A"), 0);
}

TEST(WideClasses, IswctypeClasses) {
    // _ALPHA is this bit together with _UPPER and _LOWER; a letter reports
    // only the case it has.
    constexpr int kLetter = 0x0100;
    struct Case {
        char16_t c;
        int classes;
    } cases[] = {
        {u'a', _LOWER | kLetter | _HEX},
        {u'G', _UPPER | kLetter},
        {u'7', _DIGIT | _HEX},
        {u' ', _SPACE | _BLANK},
        {u'\t', _SPACE | _BLANK | _CONTROL},
        {u'\n', _SPACE | _CONTROL},
        {u'!', _PUNCT},
        {0x00E9, _LOWER | kLetter},
        {0x0416, _UPPER | kLetter},
        {0x00A0, _SPACE | _BLANK},
        {0x3000, _SPACE | _BLANK},
        {0x4E2D, kLetter},
        {0x0001, _CONTROL},
    };
    // Asking for all classes at once and comparing the whole mask also catches a class too many:
    // 'a' is a hex digit but 'G' is not, and a tab is blank but a newline is not.
    const unsigned short all = _UPPER | _LOWER | _DIGIT | _SPACE | _PUNCT | _CONTROL | _BLANK | _HEX | _ALPHA;
    for (const auto& c : cases) EXPECT_EQ(iswctype(c.c, all), c.classes) << std::hex << int(c.c);
    EXPECT_TRUE(iswspace(u'\r'));
    EXPECT_FALSE(iswspace(u'x'));
    EXPECT_TRUE(iswalpha(char16_t(0x03C9)));
    EXPECT_FALSE(iswalpha(u'5'));
}

TEST(WideStrings, CopyConcatenateSearch) {
    char16_t buffer[32];
    wcscpy(buffer, u"abc");
    wcscat(buffer, u"def");
    EXPECT_EQ(std::u16string(buffer), u"abcdef");
    EXPECT_EQ(wcslen(buffer), 6u);
    // The rest of the count is filled with zeros: units 2 and 3 held "cd" from the text above.
    wcsncpy(buffer, u"xy", 4);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(buffer[3], 0);
    const char16_t* s = u"path\\to\\file.txt";
    EXPECT_EQ(wcschr(s, u'\\'), s + 4);
    EXPECT_EQ(wcsrchr(s, u'\\'), s + 7);
    EXPECT_EQ(wcschr(s, u'#'), nullptr);
    // The terminating zero can be searched for too, and gives its own position rather than null.
    EXPECT_EQ(wcschr(s, u'\0'), s + wcslen(s));
    EXPECT_EQ(wcsstr(s, u"file"), s + 8);
    EXPECT_EQ(wcsstr(s, u"files"), nullptr);
    EXPECT_EQ(wcsstr(s, u""), s);
    EXPECT_LT(wcsncmp(u"abc", u"abd", 3), 0);
    // The texts differ in the third unit, which a count of 2 never reaches.
    EXPECT_EQ(wcsncmp(u"abc", u"abd", 2), 0);
}

TEST(WideNumbers, ParseLikeTheCLibrary) {
    // The last field is how far the end pointer moves, leading spaces and sign included: "  42xyz"
    // uses 4. Base 0 reads the prefix, so "017" is octal 15. Numbers out of range stop at the
    // limit but still use all their digits. "0x" without a hex digit after it counts as a plain
    // zero, so just one unit is used.
    struct Case {
        const char16_t* text;
        int base;
        long value;
        size_t used;
    } cases[] = {
        {u"  42xyz", 10, 42, 4},
        {u"-17", 10, -17, 3},
        {u"0x1F", 0, 31, 4},
        {u"0x1F", 16, 31, 4},
        {u"017", 0, 15, 3},
        {u"+9", 10, 9, 2},
        {u"abc", 10, 0, 0},
        {u"zz", 36, 1295, 2},
        {u"99999999999999999999", 10, LONG_MAX, 20},
        {u"-99999999999999999999", 10, LONG_MIN, 21},
        {u"0x", 16, 0, 1},
    };
    for (const auto& c : cases) {
        // Starts as null, so the call must set it even for "abc", where it has to point back at
        // the start.
        char16_t* end = nullptr;
        EXPECT_EQ(wcstol(c.text, &end, c.base), c.value) << Utf8(c.text);
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.used) << Utf8(c.text);
    }
    EXPECT_EQ(wcstoul(u"4294967295", nullptr, 10), 4294967295ul);
    EXPECT_EQ(_wtoi(u" -123abc"), -123);
    EXPECT_EQ(_wtoi(u"99999999999"), INT_MAX);
    // The magnitude of this value is one more than LLONG_MAX, so it cannot be parsed as a positive
    // number first and negated afterwards.
    EXPECT_EQ(_wcstoi64(u"-9223372036854775808", nullptr, 10), LLONG_MIN);
    char16_t* end;
    EXPECT_DOUBLE_EQ(wcstod(u" 2.5e3 rest", &end), 2500.0);
    EXPECT_EQ(std::u16string(end), u" rest");
    EXPECT_DOUBLE_EQ(wcstod(u"-.5", nullptr), -0.5);
    const char16_t* none = u"x1";
    EXPECT_EQ(wcstod(none, &end), 0.0);
    // An end pointer equal to the start is how a caller tells "no number" from a real 0.0.
    EXPECT_EQ(end, none);
}

TEST(WideFormat, ConversionsFlagsWidthAndPrecision) {
    char16_t buffer[128];
    // The formatting call is an argument, so it has filled the buffer before this body reads it.
    // The count leaves out the terminating zero.
    auto check = [&](const std::u16string& expected, int n) {
        EXPECT_EQ(std::u16string(buffer), expected);
        EXPECT_EQ(n, static_cast<int>(expected.size()));
    };
    check(u"12 bytes", swprintf(buffer, 128, u"%d bytes", 12));
    check(u"-5|4294967295|ff|FF", swprintf(buffer, 128, u"%d|%u|%x|%X", -5, 0xFFFFFFFFu, 255, 255));
    check(u"[   42][42   ][00042][+42]", swprintf(buffer, 128, u"[%5d][%-5d][%05d][%+d]", 42, 42, 42, 42));
    check(u"1.5 M|2.25|3", swprintf(buffer, 128, u"%.1f M|%.2f|%.0f", 1.5, 2.25, 3.0));
    // In these functions %s takes UTF-16 text, like %ls; %hs is the one for narrow text.
    check(u"name ext|narrow|x", swprintf(buffer, 128, u"%s %ls|%hs|%c", u"name", u"ext", "narrow", u'x'));
    check(u"[  ab][ab  ][abc]", swprintf(buffer, 128, u"[%4s][%-4s][%.3s]", u"ab", u"ab", u"abcdef"));
    // Five thousand million does not fit in 32 bits, so both forms must read a 64-bit argument.
    check(u"5000000000|-5000000000|100%", swprintf(buffer, 128, u"%I64d|%lld|%d%%", 5000000000LL, -5000000000LL, 100));
    // The star takes its width from the arguments: 4 is the width and 7 the number.
    check(u"0x1f|   7", swprintf(buffer, 128, u"%#x|%*d", 31, 4, 7));
    check(u"-2147483648", swprintf(buffer, 128, u"%d", INT_MIN));
}

TEST(WideFormat, OutputIsBoundedAndTerminated) {
    char16_t small[6];
    // Six units hold five characters and the zero; -1 tells the caller that the text was cut.
    EXPECT_EQ(swprintf(small, 6, u"%s", u"abcdefgh"), -1);
    EXPECT_EQ(std::u16string(small), u"abcde");
    char16_t fixed[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(_snwprintf(fixed, 4, u"%s", u"abcd"), 4);  // fills exactly, no terminator
    // The length must be given, since there is no zero to stop at.
    EXPECT_EQ(std::u16string(fixed, 4), u"abcd");
    char16_t array[8];
    EXPECT_EQ(swprintf(array, u"%d-%d", 1, 2), 3);  // the handheld's unsized form
    EXPECT_EQ(std::u16string(array), u"1-2");
}

using WideFileTest = TempDeviceTest;

TEST_F(WideFileTest, OpensDeviceFilesForReadingOnly) {
    // The names below differ in case from the host's, so the lookup has to ignore case even where
    // the host's file system does not.
    device.WriteHostFile("Dir/Text.txt", "line one\nline two\n");
    FILE* f = _wfopen(u"\\dir\\TEXT.TXT", u"rb");
    ASSERT_NE(f, nullptr);
    char line[32];
    ASSERT_NE(fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "line one\n");
    fclose(f);
    EXPECT_EQ(_wfopen(u"\\dir\\missing", u"rb"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // An ordinary "w" open would empty the file at once, so the mode must be refused before the
    // host file is touched; the last check compares its content.
    EXPECT_EQ(_wfopen(u"\\dir\\text.txt", u"wb"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // On Linux a plain fopen for reading succeeds on a folder, so that result cannot simply be
    // passed on.
    EXPECT_EQ(_wfopen(u"\\dir", u"rb"), nullptr);
    EXPECT_EQ(device.ReadHostFile("Dir/Text.txt"), "line one\nline two\n");
}

}  // namespace
}  // namespace karvo_test
