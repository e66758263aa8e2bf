// The text search against a brute-force reference, on real files of a
// temporary device: files of many sizes with the text at every kind of
// position (block boundaries above all), both encodings, folded and exact,
// whole words and not; then random files over a small alphabet where near
// misses are everywhere.
#include "fileops/find/text_searcher.h"

#include "support/temp_device.h"

#include <platform/api.h>
#include <platform/device_setup.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using karvo_test::TempDeviceTest;
using karvo_test::Utf16;

enum class Encoding { Utf16, Utf8 };

// UTF-16 is written low byte first and without a byte order mark. A surrogate pair simply becomes
// two units, four bytes in all.
std::string Encode(std::u16string_view text, Encoding encoding) {
    if (encoding == Encoding::Utf8) return karvo_test::Utf8(text);
    std::string bytes;
    for (char16_t u : text) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}

// Folds one UTF-16 unit at a time. Both sides of a comparison have to go through it with the same
// flag.
char16_t Fold(char16_t u, bool caseSensitive) { return caseSensitive ? u : ::towlower(u); }
// The range check comes first because iswctype gets a single unit: characters beyond U+FFFF are
// not white space, and neither is kBad, which lies above them.
bool Space(char32_t c) { return c <= 0xFFFF && ::iswctype(static_cast<char16_t>(c), _SPACE); }

// Every unit position of the file's bytes read as UTF-16LE.
bool Reference16(const std::string& bytes, std::u16string_view text, bool cs, bool ww) {
    std::u16string units;
    // An odd last byte is dropped: five bytes give two units. Writing the test as i + 1 < size
    // also keeps an empty file from underflowing.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
    const size_t n = text.size();
    // The <= admits a match that ends with the file. It also gives an empty text one round at p =
    // 0 even in an empty file, which is how empty text finds every file.
    for (size_t p = 0; p + n <= units.size(); ++p) {
        bool equal = true;
        for (size_t k = 0; k < n && equal; ++k) equal = Fold(units[p + k], cs) == Fold(text[k], cs);
        if (!equal) continue;
        if (!ww) return true;
        // The start and the end of the file count as white space. For an empty text both
        // conditions look at the same gap between units, so a file without white space matches
        // only if it is empty.
        if ((p == 0 || Space(units[p - 1])) && (p + n == units.size() || Space(units[p + n]))) return true;
    }
    return false;
}

// The file decoded as UTF-8 from every byte position, one character at a
// time; bytes that are not UTF-8 match nothing and are not white space.
struct Char8 {
    char32_t c;
    size_t length;
};
// Lies above U+10FFFF, so it can't equal a wanted character and a comparison with it always fails.
constexpr char32_t kBad = 0xFFFFFFFF;

Char8 Decode(const std::string& s, size_t at) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[at + k]); };
    const uint8_t b = byte(0);
    // The lead byte gives the length. 0 marks bytes that can't start a character: continuation
    // bytes from 0x80, then 0xC0 and 0xC1, which could only begin overlong forms, and everything
    // from 0xF5 up.
    size_t length = b < 0x80 ? 1 : b < 0xC2 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 0;
    if (length == 0 || at + length > s.size()) return {kBad, 1};
    // The mask strips the length bits from the lead byte. For C3 A9 the length is 2 and the mask
    // 0x1F, which leaves 3; the loop then makes 3 << 6 | 0x29 = 0xE9, "é".
    char32_t c = length == 1 ? b : b & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return {kBad, 1};
        c = c << 6 | (byte(k) & 0x3F);
    }
    // The smallest character for each length, indexed by the length itself. It rejects overlong
    // forms: E0 80 80 decodes to 0, below the 0x800 that three bytes require.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {kBad, 1};
    return {c, length};
}

bool Reference8(const std::string& bytes, std::u16string_view text, bool cs, bool ww) {
    std::vector<char32_t> want;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = Fold(text[i], cs);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            // The increment consumes the second unit, so the loop doesn't meet it again as a lone
            // surrogate.
            want.push_back(0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[++i] - 0xDC00));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            return false;  // a lone surrogate is never UTF-8
        } else {
            want.push_back(u);
        }
    }
    // Leaves the empty text to Reference16, whose answer Check combines with this one.
    if (want.empty()) return false;
    for (size_t p = 0; p < bytes.size(); ++p) {
        size_t at = p;
        bool equal = true;
        for (char32_t w : want) {
            // Past the end of the file the reference supplies kBad, so a text cut off by the end
            // does not match and Decode is not called there.
            Char8 c = at < bytes.size() ? Decode(bytes, at) : Char8{kBad, 1};
            // Characters beyond U+FFFF are left as they are, because the cast to one unit would
            // cut them down to a different character. This also protects kBad.
            if (!cs && c.c <= 0xFFFF) c.c = ::towlower(static_cast<char16_t>(c.c));
            if (c.c != w) {
                equal = false;
                break;
            }
            at += c.length;
        }
        if (!equal) continue;
        if (!ww) return true;
        bool before = p == 0;
        // Looks back for the character that ends exactly at p. With E2 80 83 (an em space) before
        // it, one and two bytes back are continuation bytes and decode as bad; three back gives a
        // length of 3, and the space is found. If nothing fits, the bytes before are broken and
        // don't count as white space.
        for (size_t back = 1; !before && back <= 4 && back <= p; ++back) {
            const Char8 c = Decode(bytes, p - back);
            if (c.c != kBad && c.length == back) {
                before = Space(c.c);
                break;
            }
        }
        const bool after = at == bytes.size() || Space(Decode(bytes, at).c);
        if (before && after) return true;
    }
    return false;
}

class TextSearcherTest : public TempDeviceTest {
protected:
    // Writes the file, searches it block by block and checks the answer
    // against the reference; returns what the searcher said.
    bool Check(const std::string& bytes, std::u16string_view text, bool cs, bool ww, const std::string& what) {
        device.WriteHostFile("f.bin", bytes);
        TextSearcher searcher;
        // The pattern has to be built before the file is opened and scanned.
        searcher.Build(text, cs, ww);
        EXPECT_TRUE(searcher.Open(u"\\f.bin"));
        TextScan scan = TextScan::More;
        size_t blocks = 0;
        while ((scan = searcher.ScanBlock()) == TextScan::More) ++blocks;
        EXPECT_FALSE(searcher.IsOpen()) << "the scan closes its file";
        // Only answers of More are counted, so a file shorter than one block has to be decided by
        // the first call.
        EXPECT_LE(blocks, bytes.size() / TextSearcher::kBlockBytes) << "one block read per step";
        // The expected answer ignores which encoding the test wrote. The searcher looks for both
        // in any file, so a chance match in the other encoding is also right.
        const bool expected = Reference16(bytes, text, cs, ww) || Reference8(bytes, text, cs, ww);
        const bool found = scan == TextScan::Found;
        EXPECT_EQ(found, expected) << what << " size " << bytes.size() << " cs " << cs << " ww " << ww;
        return found;
    }
};

TEST_F(TextSearcherTest, SkipTableCoversThePatternsRangeLaterOccurrencesWin) {
    TextSearcher s;
    s.Build(u"abca", true, false);
    // The skip is the pattern's length minus the index of the unit's last occurrence. In "abca" n
    // is 4: "a" is last at 3 and gives 1, "b" at 1 gives 3, "c" at 2 gives 2. Using the first "a"
    // would give 4 and could jump over a match.
    EXPECT_EQ(s.Skip16(u'a'), 1u) << "the last 'a' is one before the end";
    EXPECT_EQ(s.Skip16(u'b'), 3u);
    EXPECT_EQ(s.Skip16(u'c'), 2u);
    EXPECT_EQ(s.Skip16(u'`'), 5u) << "below the range: n + 1";
    EXPECT_EQ(s.Skip16(u'd'), 5u) << "above the range: n + 1";
    s.Build(u"ABca", false, false);
    EXPECT_EQ(s.Pattern(), u"abca") << "folded with towlower";
    EXPECT_EQ(s.Skip16(u'B'), 3u) << "the unit after a window is folded too";
}

// The text at every position near the two block boundaries and at both ends,
// in both encodings and in another letter case, in files of the sizes where
// the blocks end.
TEST_F(TextSearcherTest, TextAtBlockBoundariesAndFileEndsMatchesTheReference) {
    // A single unit, a plain word, accented letters with a space inside, a surrogate pair, and a
    // lone surrogate, which can be found only as UTF-16.
    const std::u16string texts[] = {u"q", u"Wort", u"\u00c9t\u00e9 x", u"a\U0001F600b", u"x\xDC00"};
    // The odd sizes leave half a UTF-16 unit at the end of the file; the others sit on and beside
    // the multiples of 32768.
    const size_t sizes[] = {0, 1, 2, 3, 32767, 32768, 32769, 65535, 65536, 65537, 70001};
    for (const std::u16string& text : texts) {
        std::u16string upper;
        for (char16_t u : text) upper.push_back(::towupper(u));
        for (Encoding enc : {Encoding::Utf16, Encoding::Utf8}) {
            const std::string needle = Encode(text, enc);
            const std::string shouted = Encode(upper, enc);
            for (size_t size : sizes) {
                // The start and the end of the file. When the text is longer than the file the
                // subtraction would wrap, so 0 is used and the size check below drops the place.
                std::vector<size_t> places = {0, size > needle.size() ? size - needle.size() : 0};
                for (size_t boundary : {size_t(32768), size_t(65536)})
                    for (size_t back = 0; back <= needle.size() + 2; ++back)
                        if (boundary >= back && boundary - back + needle.size() <= size)
                            places.push_back(boundary - back);
                for (size_t place : places) {
                    if (place + needle.size() > size) continue;
                    for (const std::string* variant : {&needle, &shouted}) {
                        // Filler of spaces and "x" in the file's encoding.
                        std::string bytes = Encode(std::u16string(size + 1, u' '), enc).substr(0, size);
                        // Seven is odd, so in UTF-16 the "x" falls in turn on high and low bytes.
                        // This breaks up the white space and gives whole-word searches neighbours
                        // of both kinds. It is done before the text goes in, so the text stays
                        // intact.
                        for (size_t i = 3; i < size; i += 7) bytes[i] = 'x';
                        bytes.replace(place, variant->size(), *variant);
                        const std::string what = karvo_test::Utf8(text) + " at " + std::to_string(place);
                        for (bool cs : {true, false})
                            for (bool ww : {false, true}) Check(bytes, text, cs, ww, what);
                    }
                }
            }
        }
    }
}

TEST_F(TextSearcherTest, RandomFilesOverASmallAlphabetMatchTheReference) {
    // The fixed seed gives the same sequence on every run, so a round that fails can be repeated
    // by its number.
    std::mt19937 random(16);
    const std::u16string alphabet = u"aAb \u00e9\u00c9\U0001F600";  // the emoji is two units
    auto randomText = [&](size_t units) {
        std::u16string s;
        while (s.size() < units) {
            // The alphabet has eight units, so k runs from 0 to 6, and 6 takes both halves of the
            // emoji. No pair is split here, but the result can be one unit longer than asked.
            const size_t k = random() % (alphabet.size() - 1);
            s += k == alphabet.size() - 2 ? alphabet.substr(k, 2) : alphabet.substr(k, 1);
        }
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        // Small files, files of 32736 to 32799 bytes around a block's end, and files of any size
        // below 70000, taken in turn by round.
        const size_t sizes[] = {size_t(random() % 40), 32768 + random() % 64 - 32, size_t(random() % 70000)};
        const size_t size = sizes[round % 3];
        const Encoding enc = round % 2 ? Encoding::Utf8 : Encoding::Utf16;
        // The cut counts bytes, not characters, so a file may end in the middle of one; the
        // reference has to cope with that too.
        std::string bytes = Encode(randomText(size), enc).substr(0, size);
        if (round % 5 == 0 && !bytes.empty()) bytes[random() % bytes.size()] = '\xC3';  // broken UTF-8
        const std::u16string text = randomText(1 + random() % 4);
        Check(bytes, text, round % 3 == 0, round % 4 == 0, "round " + std::to_string(round));
    }
}

TEST_F(TextSearcherTest, LongestTextAndEmptyText) {
    const std::u16string text = std::u16string(254, u'k') + u"z";
    std::string bytes = Encode(std::u16string(40000, u'k'), Encoding::Utf16);
    // The 255 units take 510 bytes, from 32668 up to 33178, and so span 32768. The offset is even,
    // which keeps the units aligned. The only "z" is the last unit, so every earlier window of "k"
    // fails on it.
    bytes.replace(32768 - 100, 510, Encode(text, Encoding::Utf16));
    EXPECT_TRUE(Check(bytes, text, true, false, "255 units across the boundary"));
    // More than 23'000 "k" follow the replaced part, so the reference finds all 300 units as well
    // and both answers agree.
    EXPECT_TRUE(Check(bytes, std::u16string(300, u'k'), true, false, "only 255 units are used"));

    EXPECT_TRUE(Check("", u"", false, false, "empty text, empty file"));
    EXPECT_TRUE(Check("abc", u"", false, false, "empty text finds every file"));
    EXPECT_FALSE(Check(Encode(u"abcd", Encoding::Utf16), u"", false, true, "empty whole word needs a space"));
}

TEST_F(TextSearcherTest, FilesThatCannotBeReadDoNotOpen) {
    TextSearcher s;
    s.Build(u"x", true, false);
    EXPECT_FALSE(s.Open(u"\\missing.txt"));
    device.MakeHostDir("folder");
    EXPECT_FALSE(s.Open(u"\\folder"));
    EXPECT_FALSE(s.IsOpen());
    device.WriteHostFile("x.txt", "x");
    // The fault applies to the first open only. The same searcher, with the pattern built at the
    // top, must then open the file and find its text, so a failed open may not spoil its state.
    platform::InjectFault("_wfopen", 1, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(s.Open(u"\\x.txt")) << "an open refused by the device";
    EXPECT_TRUE(s.Open(u"\\x.txt"));
    EXPECT_EQ(s.ScanBlock(), TextScan::Found);
}

}  // namespace
