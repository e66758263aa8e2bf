// The UTF-8 codec: what it takes for text and what it refuses, both ways.
#include "kernel/utf8.h"

#include <platform/kernel.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Runs the codec over tables of good and bad input and over each Unicode scalar value, then checks
// MultiByteToWideChar on the same kinds of text. Each decoding case goes through the strict and
// the lossy decoder, and valid ones are encoded back to the same bytes. Hex only makes the bytes
// readable in failure messages.
std::string Hex(std::string_view bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
        out += ' ';
    }
    return out;
}

TEST(Utf8Codec, DecodesValidTextAndRefusesEverythingElse) {
    // In a valid row both texts are equal; in an invalid one the strict text is empty. Replacement
    // goes byte by byte, not once per broken sequence: ED A0 80 gives three U+FFFD. A good
    // sequence right after a bad byte must survive: in F0 C3 A9 only F0 is replaced, and C3 A9
    // still decodes to U+00E9.
    struct Case {
        const char* label;
        // A std::string can hold a NUL in the middle, provided that its length is given, as the
        // second row does.
        std::string bytes;
        bool valid;
        std::u16string strict;  // the text, when valid
        std::u16string lossy;   // with U+FFFD for each byte that is not UTF-8
    } cases[] = {
        {"empty", "", true, u"", u""},
        {"ASCII with a NUL", std::string("a\0b", 3), true, std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true, u"\u00E9\u20AC\U0001F600",
         u"\u00E9\u20AC\U0001F600"},
        {"edges of each length", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true,
         u"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF", u"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
        {"last values before the surrogates and after", "\xED\x9F\xBF\xEE\x80\x80", true, u"\uD7FF\uE000",
         u"\uD7FF\uE000"},
        {"overlong NUL", "\xC0\x80", false, u"", u"\uFFFD\uFFFD"},
        {"overlong two bytes", "\xC1\xBF", false, u"", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x9F\xBF", false, u"", u"\uFFFD\uFFFD\uFFFD"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false, u"", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"high surrogate", "\xED\xA0\x80", false, u"", u"\uFFFD\uFFFD\uFFFD"},
        {"low surrogate", "\xED\xBF\xBF", false, u"", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, u"", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", false, u"", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"bytes that never occur", "\xFE\xFF", false, u"", u"\uFFFD\uFFFD"},
        {"stray continuation", "a\x80z", false, u"", u"a\uFFFDz"},
        {"cut short at the end", "a\xE2\x82", false, u"", u"a\uFFFD\uFFFD"},
        {"cut short by ASCII", "\xC3(\xE2(\xA1", false, u"", u"\uFFFD(\uFFFD(\uFFFD"},
        {"lead after lead", "\xF0\xC3\xA9", false, u"", u"\uFFFD\u00E9"},
    };
    for (const Case& c : cases) {
        // Starts with old text to show that the strict decoder replaces it, and that a refusal
        // leaves nothing: for "a", 80, "z" the result is empty, not "a".
        std::u16string out = u"left over";
        EXPECT_EQ(kernel::Utf8ToUtf16(c.bytes, out), c.valid) << c.label << ": " << Hex(c.bytes);
        EXPECT_EQ(out, c.strict) << c.label;
        EXPECT_EQ(kernel::Utf8ToUtf16Lossy(c.bytes), c.lossy) << c.label;
        // Refused input cannot come back: its replacement characters would encode as EF BF BD.
        if (c.valid) {
            EXPECT_EQ(kernel::Utf8FromUtf16(c.strict), c.bytes) << c.label;
        }
    }
}

TEST(Utf8Codec, EncodesEveryScalarValueAndReplacesLoneSurrogates) {
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        // Surrogates are not scalar values; the encoder replaces them, which the end of this test
        // checks.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string bytes;
        kernel::AppendUtf8(cp, bytes);
        // The limits follow from the 7, 11 and 16 payload bits of the shorter forms: 0x7FF takes
        // two bytes, 0x800 three.
        const size_t expected = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        char32_t back = 0;
        ASSERT_EQ(bytes.size(), expected) << std::hex << static_cast<uint32_t>(cp);
        // The decoder returns how many bytes it used and puts the value in back. ASSERT stops at
        // the first bad value, where EXPECT could print over a million failures.
        ASSERT_EQ(kernel::DecodeUtf8(bytes, 0, back), expected) << std::hex << static_cast<uint32_t>(cp);
        ASSERT_EQ(static_cast<uint32_t>(back), static_cast<uint32_t>(cp));
        std::u16string units;
        kernel::AppendUtf16(cp, units);
        // The count is in UTF-16 units here: 1 below 0x10000, 2 for a surrogate pair.
        ASSERT_EQ(kernel::DecodeUtf16(units, 0, back), units.size()) << std::hex << static_cast<uint32_t>(cp);
        ASSERT_EQ(static_cast<uint32_t>(back), static_cast<uint32_t>(cp));
    }
    // In the last row the first high surrogate is replaced alone. The decoder may step over one
    // unit only, so that the second can still pair with DE00 and give U+1F600.
    struct Case {
        const char* label;
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"lone high surrogate", u"a\xD83Dz", "a\xEF\xBF\xBDz"},
        {"lone low surrogate", u"\xDE00", "\xEF\xBF\xBD"},
        {"high surrogate at the end", u"a\xD83D", "a\xEF\xBF\xBD"},
        {"two high surrogates", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(kernel::Utf8FromUtf16(c.text), c.bytes) << c.label;
    std::string bytes;
    // Both calls append to the same string, so three bytes from each must be there. 0x110000 is
    // one past the last code point.
    kernel::AppendUtf8(0xD800, bytes);
    kernel::AppendUtf8(0x110000, bytes);
    EXPECT_EQ(bytes, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace

// The device call over the codec: strict with MB_ERR_INVALID_CHARS, U+FFFD
// without, sizes asked for and buffers too small.
TEST(Utf8Codec, MultiByteToWideCharOverTheCodec) {
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";  // a, e-acute, an emoji (a surrogate pair)
    // With no buffer the call only reports the size: seven bytes become 1 + 1 + 2 = 4 units.
    EXPECT_EQ(
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0), 4);
    char16_t out[8] = {};
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), out, 8),
              4);
    EXPECT_EQ(std::u16string(out, 4), u"a\u00E9\U0001F600");
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, out, 8), 3) << "-1 takes the terminating zero too";
    // Cleared so that the code read below must come from this call. The text needs four units and
    // gets room for three, which would cut the pair in half.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), out, 3),
              0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // C0 AF is an overlong form of the slash: refused as a whole in strict mode, two replacements
    // otherwise.
    const std::string overlong = "x\xC0\xAF";
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, overlong.data(), 3, out, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, overlong.data(), 3, out, 8), 3);
    // The length is given because earlier calls left other units in the buffer after these three.
    EXPECT_EQ(std::u16string(out, 3), u"x\uFFFD\uFFFD");
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, out, 8), 0) << "no other code page";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}
