// The input script's syntax: every command, its numbers and its errors.
#include "host/script.h"
#include "kernel/utf8.h"

#include <gtest/gtest.h>

namespace {

using host::ParseScript;
using host::ScriptCommand;
using host::ScriptError;

TEST(ScriptTest, ParsesEveryCommand) {
    // The layout varies on purpose: a line ending in \r\n, leading spaces and a comment after a
    // command must all leave the arguments intact.
    const std::string text =
        "# a comment\n"
        "tap 10 20\r\n"
        "  down 1 2   # trailing comment\n"
        "move -3 4\n"
        "up 5 6\n"
        "hold 7 8\n"
        "key UP\n"
        "key APP1\n"
        "key APP6\n"
        "key F12\n"
        "key 13\n"
        "type Hello # not a comment \xc3\xa9\n"
        "wait 250\n"
        "shot out dir/a b.png\n"
        "dump state.json\n"
        "rotate\n"
        "card insert Card Two /tmp/some folder\n"
        "card remove Card\n"
        "\n"
        "quit\n";
    std::vector<ScriptCommand> c;
    ScriptError e;
    ASSERT_TRUE(ParseScript(text, c, e)) << e.line << ": " << e.reason;
    ASSERT_EQ(c.size(), 18u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Tap);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].x, 10);
    EXPECT_EQ(c[0].y, 20);
    EXPECT_EQ(c[1].kind, ScriptCommand::Down);
    EXPECT_EQ(c[2].x, -3);
    EXPECT_EQ(c[4].kind, ScriptCommand::Hold);
    EXPECT_EQ(c[5].key, 0x26u);
    EXPECT_EQ(c[6].key, 193u);
    // The application keys are consecutive codes: APP1 is 193, so APP6 is 193 + 5 = 198.
    EXPECT_EQ(c[7].key, 198u);
    EXPECT_EQ(c[8].key, 0x7Bu);
    EXPECT_EQ(c[9].key, 13u);
    EXPECT_EQ(c[10].kind, ScriptCommand::Type);
    // type takes the rest of its line as it stands, so # starts no comment here, and the bytes are
    // decoded from UTF-8.
    EXPECT_EQ(c[10].text, u"Hello # not a comment \u00e9");
    EXPECT_EQ(c[11].ms, 250u);
    EXPECT_EQ(c[12].path, "out dir/a b.png");
    EXPECT_EQ(c[13].kind, ScriptCommand::Dump);
    EXPECT_EQ(c[14].kind, ScriptCommand::Rotate);
    EXPECT_EQ(c[15].kind, ScriptCommand::CardInsert);
    EXPECT_EQ(c[15].text, u"Card");
    // The card's name ends at the first space and everything after it is the path, which may hold
    // spaces. That is why "Card Two /tmp/some folder" splits after Card.
    EXPECT_EQ(c[15].path, "Two /tmp/some folder");
    EXPECT_EQ(c[16].kind, ScriptCommand::CardRemove);
    EXPECT_EQ(c[17].kind, ScriptCommand::Quit);
    EXPECT_EQ(c[17].line, 20);
}

TEST(ScriptTest, BadLinesGiveTheLineAndTheReason) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"tap 1 2\ntapp 3 4\n", 2, "unknown command 'tapp'"},
        {"tap 1\n", 1, "tap needs X and Y"},
        {"tap x 2\n", 1, "bad number 'x' for X"},
        {"move 1 99999\n", 1, "bad number '99999' for Y"},
        {"wait -5\n", 1, "bad number '-5' for MS"},
        {"wait 10ms\n", 1, "bad number '10ms' for MS"},
        {"wait\n", 1, "wait needs a time in milliseconds"},
        {"key APP7\n", 1, "unknown key 'APP7'"},
        {"key 0\n", 1, "unknown key '0'"},
        {"key\n", 1, "key needs one key code or name"},
        {"shot\n", 1, "shot needs a file name"},
        {"card eject A\n", 1, "expected 'card insert NAME DIR' or 'card remove NAME'"},
        {"card insert A\n", 1, "expected 'card insert NAME DIR' or 'card remove NAME'"},
        {"card insert PROGRAM\xC2\xA0"
         "FILES /tmp\ncard insert Program\x7f /tmp\n",
         2, "a card name cannot hold control characters"},
        {"card insert A|B /tmp\n", 1, "a card name cannot hold \\ / : * ? \" < > |"},
        {"rotate 90\n", 1, "rotate takes no arguments"},
        {"\n\ntype \xff\n", 3, "the text is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> out;
        ScriptError e;
        EXPECT_FALSE(ParseScript(c.text, out, e)) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_EQ(e.reason, c.reason) << c.text;
    }
}

TEST(ScriptTest, Utf8DecodingIsStrict) {
    std::u16string out;
    // Covers sequences of one, two, three and four bytes; the last becomes two UTF-16 units, a
    // surrogate pair.
    EXPECT_TRUE(kernel::Utf8ToUtf16("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", out));
    EXPECT_EQ(out, u"a\u00e9\u20ac\U0001F600");
    // In order: a two-byte and a three-byte sequence cut short, an overlong form of zero, an
    // encoded surrogate, and a continuation byte with no lead.
    for (const char* bad : {"\xc3", "\xe2\x82", "\xc0\x80", "\xed\xa0\x80", "\x80"}) {
        EXPECT_FALSE(kernel::Utf8ToUtf16(bad, out)) << bad;
    }
}

}  // namespace
