/*
 * Tests the tokenizer alone, without any settings: how text is cut into tokens, how long a token
 * may be, what happens at the end, how numbers are converted and which raw bytes are accepted.
 * Splitting is checked by collecting tokens into a list and comparing it with the expected one.
 * The value of a number is a separate matter, since NextToken() accepts forms such as "1-2" that
 * only TokenNumber() interprets.
 */
#include "settings/tokenizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The defaulted comparison covers kind and text, so whole token lists can be compared with a
// single EXPECT_EQ.
struct Token {
    TokenKind kind;
    std::u16string text;
    bool operator==(const Token&) const = default;
};

// The end of the text is not put in the list, but an error is, as its last entry; the length test
// relies on that when it looks at back().
std::vector<Token> Tokens(std::u16string_view text) {
    Tokenizer_c t;
    t.OpenText(text);
    std::vector<Token> out;
    // The limit of 100 tokens turns a tokenizer that never reaches the end into a failed
    // comparison instead of a hang.
    for (int guard = 0; guard < 100; ++guard) {
        TokenKind kind = t.NextToken();
        if (kind == TOKEN_EOF) break;
        out.push_back({kind, std::u16string(t.TokenText())});
        if (kind == TOKEN_ERROR) break;
    }
    return out;
}

constexpr TokenKind P = TOKEN_PUNCT, N = TOKEN_NUMBER, S = TOKEN_STRING, I = TOKEN_IDENT, E = TOKEN_ERROR;

struct TokenCase {
    const char* what;
    std::u16string input;
    std::vector<Token> expected;
};

TEST(Tokenizer, SplitsTextIntoTokens) {
    // A # opens a comment only at the start of a line or after white space, so in "abc;#x" it is
    // punctuation. An unterminated string swallows its line feed, hence the # on the following
    // line no longer counts as being at a line start. An underscore may continue an identifier but
    // not begin one: "_x" gives two tokens. The FFFF rows matter because an end marker kept in a
    // 16-bit unit would be mistaken for that character.
    const TokenCase cases[] = {
        {"empty", u"", {}},
        {"mark, comments and blank lines only", u"\uFEFF# one\n\n  # two\n\t\n", {}},
        {"comment on the first line", u"# c\nabc", {{I, u"abc"}}},
        {"# right after a token is punctuation", u"abc;#x", {{I, u"abc"}, {P, u";"}, {P, u"#"}, {I, u"x"}}},
        {"# after a space opens a comment", u"abc; #x y\nz", {{I, u"abc"}, {P, u";"}, {I, u"z"}}},
        {"identifier characters", u"a_1 b2c _x", {{I, u"a_1"}, {I, u"b2c"}, {P, u"_"}, {I, u"x"}}},
        {"non-ASCII letters", u"\u044Bx\u00E9", {{I, u"\u044Bx\u00E9"}}},
        {"number form is not checked", u"1-2 0x1F 12abc", {{N, u"1-2"}, {N, u"0x1F"}, {N, u"12abc"}}},
        {"upper-case X ends a number", u"0X1F", {{N, u"0"}, {I, u"X1F"}}},
        {"signs and dot start numbers", u"+5 -x .5", {{N, u"+5"}, {N, u"-x"}, {N, u".5"}}},
        {"strings", u"\"a b\" \"\"", {{S, u"a b"}, {S, u""}}},
        {"unterminated string ends at the line feed", u"\"abc\nnext", {{S, u"abc"}, {I, u"next"}}},
        {"unterminated string ends at the end", u"\"abc", {{S, u"abc"}}},
        {"the line feed ending a string is consumed", u"\"abc\n#x", {{S, u"abc"}, {P, u"#"}, {I, u"x"}}},
        {"string keeps # and ;", u"\"#;x\";", {{S, u"#;x"}, {P, u";"}}},
        {"punctuation one by one", u"=,;\"", {{P, u"="}, {P, u","}, {P, u";"}, {S, u""}}},
        {"byte-order mark between tokens", u"a\uFEFFb", {{I, u"a"}, {I, u"b"}}},
        {"code unit FFFF is no end", u"a\uFFFFb", {{I, u"a"}, {P, u"\uFFFF"}, {I, u"b"}}},
        {"code unit FFFF inside a string", u"\"a\uFFFFb\" c", {{S, u"a\uFFFFb"}, {I, u"c"}}},
        {"code unit FFFF inside a comment", u"# a\uFFFF\nb", {{I, u"b"}}},
        {"code unit FFFF last", u"a\uFFFF", {{I, u"a"}, {P, u"\uFFFF"}}},
        {"carriage return is white space", u"a\r\nb", {{I, u"a"}, {I, u"b"}}},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(Tokens(c.input), c.expected) << c.what;
}

TEST(Tokenizer, TokensUpTo510UnitsAreAccepted) {
    // The limit applies to the content without the quotes: 510 letters in quotes pass although the
    // input is 512 units long, and 511 give an error.
    const std::u16string ok(510, u'a');
    const std::u16string tooLong(511, u'a');
    const std::u16string digits(511, u'1');
    EXPECT_EQ(Tokens(u"\"" + ok + u"\""), (std::vector<Token>{{S, ok}}));
    EXPECT_EQ(Tokens(ok), (std::vector<Token>{{I, ok}}));
    EXPECT_EQ(Tokens(u"\"" + tooLong + u"\"").back().kind, E);
    EXPECT_EQ(Tokens(tooLong).back().kind, E);
    EXPECT_EQ(Tokens(digits).back().kind, E);
    EXPECT_EQ(Tokens(digits.substr(1)).back().kind, N);
}

TEST(Tokenizer, EndOfFileRepeats) {
    Tokenizer_c t;
    t.OpenText(u"x");
    EXPECT_EQ(t.NextToken(), TOKEN_IDENT);
    EXPECT_EQ(t.NextToken(), TOKEN_EOF);
    EXPECT_EQ(t.NextToken(), TOKEN_EOF);
    // Reset() does not rewind to the start of the text: the "x" does not come back and the token
    // text is empty.
    t.Reset();
    EXPECT_EQ(t.NextToken(), TOKEN_EOF);
    EXPECT_EQ(t.TokenText(), u"");
}

double NumberOf(std::u16string_view text) {
    Tokenizer_c t;
    t.OpenText(text);
    // Has to be EXPECT, because the ASSERT macros return without a value and cannot be used in a
    // function that returns a double.
    EXPECT_EQ(t.NextToken(), TOKEN_NUMBER) << std::string(text.begin(), text.end());
    return t.TokenNumber();
}

TEST(Tokenizer, NumberValues) {
    // Conversion uses the longest valid beginning and ignores the rest: "1-2" gives 1, "1e+" gives
    // 1, and a lone "-" gives 0.
    const struct {
        std::u16string_view text;
        double value;
    } cases[] = {
        {u"0x10", 16},
        {u"1e2", 100},
        {u"-", 0},
        {u"12abc", 12},
        {u"-3.5", -3.5},
        {u".5", 0.5},
        {u"1.", 1},
        {u"+7", 7},
        {u"1e", 1},
        {u"1e+", 1},
        {u"2e-1", 0.2},
        {u"7368704", 7368704},
        {u"0x707000", 0x707000},
        {u"0xb0B000", 0xB0B000},
        {u"0x", 0},
        {u"1-2", 1},
        // Only "?x" reads as hexadecimal; the decimal conversion takes no hex floats.
        {u"-0x10", 0},
        {u"0x7FFFFFFF", 2147483647},
        // The device's long is 32 bits wide and saturates.
        {u"0xFFFFFFFF", 2147483647},
        {u"-x1", 0},
        {u"1e-400", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NumberOf(c.text), c.value) << std::string(c.text.begin(), c.text.end());
    // Too large for a double, the value becomes infinity rather than the largest finite number, so
    // code storing it in an integer must limit it first.
    EXPECT_TRUE(std::isinf(NumberOf(u"1e999")));
}

TEST(Tokenizer, OddOrOversizedBytesAreRefused) {
    Tokenizer_c t;
    std::vector<unsigned char> bytes(Tokenizer_c::kMaxFileBytes, 0);
    // Builds little-endian UTF-16 spaces: the low byte is set and the high byte stays 0. The "z"
    // in the last unit shows that a buffer of exactly the maximum size is read to its end.
    for (size_t i = 0; i < bytes.size(); i += 2) bytes[i] = ' ';
    bytes[bytes.size() - 2] = 'z';
    EXPECT_TRUE(t.OpenBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(t.NextToken(), TOKEN_IDENT);
    EXPECT_EQ(t.TokenText(), u"z");
    // One byte less makes the size odd, which would leave half a code unit. After a refusal the
    // tokenizer reports the end of the text.
    EXPECT_FALSE(t.OpenBytes(bytes.data(), bytes.size() - 1));
    EXPECT_EQ(t.NextToken(), TOKEN_EOF);
    // Even again, but one code unit above the limit, so only the size can be the reason for
    // refusing it.
    bytes.resize(bytes.size() + 2, 0);
    EXPECT_FALSE(t.OpenBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(t.NextToken(), TOKEN_EOF);
}

}  // namespace
