// The state dump reader the end-to-end tests share: JSON it accepts and
// refuses, the escapes that carry any device name, and its lookups on a dump
// of the running program.
#include "karvo_run.h"

#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using karvo_test::JsonValue;
using karvo_test::StateDump;

TEST(DumpReaderTest, ParsesValuesAndRefusesWhatIsNotJson) {
    JsonValue v;
    std::string error;
    ASSERT_TRUE(JsonValue::Parse(R"( {"a": [1, -2, 3.5e1, true, false, null], "b": {"c": ""}, "d": []} )", v, error))
        << error;
    EXPECT_EQ(v["a"].Size(), 6u);
    EXPECT_EQ(v["a"][1].Int(), -2);
    EXPECT_EQ(v["a"][2].Number(), 35.0);
    EXPECT_TRUE(v["a"][3].Bool());
    EXPECT_FALSE(v["a"][4].Bool());
    EXPECT_TRUE(v["a"][5].IsNull());
    EXPECT_TRUE(v["b"]["c"].Text().empty());
    EXPECT_TRUE(v["d"].IsArray());
    EXPECT_TRUE(v["missing"]["deeper"][3].IsNull()) << "a missing member reads as null";

    struct Case {
        const char* json;
        const char* why;
    };
    for (const Case c :
         {Case{"", "nothing"}, Case{"{\"a\": 1", "unclosed object"}, Case{"[1, 2", "unclosed array"},
          Case{"[1 2]", "missing comma"}, Case{"{\"a\" 1}", "missing colon"}, Case{"{a: 1}", "unquoted name"},
          Case{"\"abc", "unterminated string"}, Case{"\"\\x\"", "unknown escape"}, Case{"\"\\u12\"", "short escape"},
          Case{"[tru]", "bad literal"}, Case{"[1] [2]", "text after the value"},
          Case{"\"a\nb\"", "raw control character"}, Case{"[-]", "lone minus"}, Case{"[+1]", "plus sign"},
          Case{"[1.2.3]", "bad number"}}) {
        EXPECT_FALSE(JsonValue::Parse(c.json, v, error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

TEST(DumpReaderTest, EscapesBecomeTheUtf16UnitsTheyName) {
    JsonValue v;
    std::string error;
    // A lone low surrogate (an undecodable byte of a host name), a pair, a
    // private-use character (a reserved character of a host name), quotes
    // and backslashes, and raw UTF-8.
    ASSERT_TRUE(JsonValue::Parse(R"("\udc80\ud83d\ude00\uf03a\"\\\/\n \u00e9 é")", v, error)) << error;
    EXPECT_EQ(v.Text(), u"\xDC80\U0001F600\xF03A\"\\/\n \u00E9 \u00E9");
}

TEST(DumpReaderTest, FindsWindowsPanesAndEntriesOfARunningProgram) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "device" / "Temp");
    dir.Write("script.txt", "wait 300\ndump " + (dir / "d.json").string() + "\nquit\n");
    const auto r =
        RunKarvo({"--headless", "--root", (dir / "device").string(), "--script", (dir / "script.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const StateDump dump = karvo_test::DumpFile(dir / "d.json");
    ASSERT_TRUE(dump.Ok());
    EXPECT_EQ(dump["screen"]["width"].Int(), 240);
    EXPECT_EQ(dump["screen"]["height"].Int(), 320);

    const JsonValue* main = dump.FindWindow("FileManagerClass", "Karvo");
    ASSERT_TRUE(main);
    EXPECT_EQ((*main)["rect"].Rect(), (karvo_test::DumpRect{0, 26, 240, 294}));
    EXPECT_FALSE(dump.FindWindow("FileManagerClass", "Other"));
    EXPECT_FALSE(dump.FindWindow("NoSuchClass"));
    const JsonValue* splitter = dump.FindWindow("SplitterClass");
    ASSERT_TRUE(splitter) << "children are searched too";
    // Control ids depth first: the first pane's scroll bar (4) before the second's.
    const JsonValue* scroll = karvo_test::FindControl(*main, 4);
    ASSERT_TRUE(scroll);
    EXPECT_EQ((*scroll)["class"].Utf8(), "SCROLLBAR");
    EXPECT_EQ((*scroll)["rect"].Rect()[1], 43);
    EXPECT_FALSE(karvo_test::FindControl(*main, 99));

    ASSERT_EQ(dump.PaneCount(), 2u);
    const JsonValue& pane = dump.Pane(0);
    EXPECT_EQ(pane["path"].Text(), u"\\");
    EXPECT_TRUE(pane["active"].Bool());
    ASSERT_EQ(pane["entries"].Size(), 2u);
    EXPECT_EQ(pane["entries"][0]["name"].Utf8(), "Program Files");
    EXPECT_EQ(pane["entries"][1]["name"].Utf8(), "Temp");
    EXPECT_EQ(pane["entries"][1]["rect"].Rect(), (karvo_test::DumpRect{1, 33, 118, 46}));
    EXPECT_FALSE(dump.Pane(1)["active"].Bool());
    EXPECT_TRUE(dump.Pane(2).IsNull());

    // The menu bar's items carry their command ids and rectangles.
    const JsonValue* bar = dump.FindItem(1073);
    ASSERT_TRUE(bar);
    const JsonValue* misc = karvo_test::ItemWithId(*bar, 1073);
    ASSERT_TRUE(misc);
    EXPECT_EQ(karvo_test::ItemWithText(*bar, (*misc)["text"].Utf8()), misc);
    const karvo_test::DumpRect place = (*misc)["rect"].Rect();
    EXPECT_LT(place[0], place[2]);
    EXPECT_GE(place[1], 294) << "on the menu bar";
}

}  // namespace
