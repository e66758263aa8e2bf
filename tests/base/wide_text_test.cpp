/*
 * Runs DecodeUtf8 over a table of byte sequences and checks its verdict, and for valid input the
 * UTF-16 text as well.
 */
#include "base/wide_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DecodeUtf8, TakesOnlyValidSequences) {
    // The refused rows sit just past what is allowed: C0 AF would be a slash in two bytes, and F4
    // 90 80 80 would be 0x110000. One bad sequence refuses the whole input, even after good
    // characters.
    const struct {
        const char* what;
        std::string bytes;
        bool valid;
        std::u16string text;
    } cases[] = {
        {"ASCII", "a;b", true, u"a;b"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true, u"\u00E9\u20AC\U0001F600"},
        {"largest character", "\xF4\x8F\xBF\xBF", true, u"\U0010FFFF"},
        {"overlong slash", "\xC0\xAF", false, u""},
        {"overlong three bytes", "\xE0\x80\xAF", false, u""},
        {"surrogate", "\xED\xA0\x80", false, u""},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, u""},
        {"cut short", "a\xE2\x82", false, u""},
        {"lone continuation", "\x80", false, u""},
        {"Latin-1 text", "caf\xE9!", false, u""},
    };
    for (const auto& c : cases) {
        std::u16string out;
        const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(DecodeUtf8({data, c.bytes.size()}, out), c.valid) << c.what;
        // After a refusal the content of the output is left unchecked.
        if (c.valid) {
            EXPECT_EQ(out, c.text) << c.what;
        }
    }
}

}  // namespace
