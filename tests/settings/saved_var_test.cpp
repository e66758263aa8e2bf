/*
 * Checks the reading and writing of settings made of "name = value;" statements, each name bound
 * to a variable of the program. The fixture registers pointers to its own variables; Read assigns
 * through them while it goes through the text, and Text prints their current values in the order
 * of registration. Since values are stored at once, a text that fails halfway leaves the earlier
 * assignments in place.
 */
#include "settings/saved_var_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "settings/tokenizer.h"

namespace {

// A small schema over local variables, one of each kind.
struct Fixture {
    int32_t i = 7;
    uint32_t d = 0x123;
    bool b = false;
    std::u16string s = u"start";
    bool b2 = false;
    SavedVarFile_c file;

    // The file keeps the addresses of this object's members, so a copied Fixture would still read
    // into and print the original.
    Fixture() {
        file.AddComment(u"top");
        file.AddInt(u"i", &i);
        file.AddDword(u"d", &d);
        file.AddBool(u"b", &b);
        file.AddString(u"s", &s);
        file.AddBool(u"b2", &b2);
    }
    bool Read(std::u16string_view text) {
        Tokenizer_c t;
        t.OpenText(text);
        return file.LoadOpened(t);
    }
};

TEST(SavedVar, ParsesEachKind) {
    // Each case starts from the values above, so the other columns show that nothing else was
    // touched. Integers are cut towards zero (12.9 gives 12, -3.5 gives -3) and held at the ends
    // of the range (1e20 gives INT32_MAX), while -1 as a d value wraps to 0xFFFFFFFF. A value of
    // the wrong kind leaves the variable alone and ends the read.
    const struct {
        std::u16string_view text;
        bool ok;
        int32_t i;
        uint32_t d;
        bool b;
        std::u16string s;
    } cases[] = {
        {u"i = 12.9;", true, 12, 0x123, false, u"start"},
        {u"i = -3.5;", true, -3, 0x123, false, u"start"},
        {u"i = -1;", true, -1, 0x123, false, u"start"},
        {u"i = 0x10;", true, 16, 0x123, false, u"start"},
        {u"i = 1e20;", true, INT32_MAX, 0x123, false, u"start"},
        {u"i = \"5\";", false, 7, 0x123, false, u"start"},
        {u"i = true;", false, 7, 0x123, false, u"start"},
        {u"d = 7368704;", true, 7, 0x707000, false, u"start"},
        {u"d = 0xB0b000;", true, 7, 0xB0B000, false, u"start"},
        {u"d = -1;", true, 7, 0xFFFFFFFF, false, u"start"},
        // The number token ends before the X: the value 0, then no ';'.
        {u"d = 0X707000; i = 1;", false, 7, 0, false, u"start"},
        {u"b = true;", true, 7, 0x123, true, u"start"},
        {u"b = true; b = false;", true, 7, 0x123, false, u"start"},
        {u"b = True; i = 1;", false, 7, 0x123, false, u"start"},
        {u"b = \"true\";", false, 7, 0x123, false, u"start"},
        {u"b = 1;", false, 7, 0x123, false, u"start"},
        {u"s = \"x y\";", true, 7, 0x123, false, u"x y"},
        {u"s = \"\";", true, 7, 0x123, false, u""},
        {u"s = 5;", false, 7, 0x123, false, u"start"},
        {u"s = x;", false, 7, 0x123, false, u"start"},
    };
    for (const auto& c : cases) {
        Fixture f;
        EXPECT_EQ(f.Read(c.text), c.ok) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(f.i, c.i) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(f.d, c.d) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(f.b, c.b) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(f.s, c.s) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(SavedVar, AssignmentRules) {
    // An unknown key is skipped with exactly one value token and its ;, so in zz = 1 2; the 2
    // stops the read. The value is stored before the ; is looked for: i = 1 b2 = true; fails, yet
    // i is 1.
    const struct {
        const char* what;
        std::u16string_view text;
        bool ok;
        int32_t i;
        bool b2;
    } cases[] = {
        {"empty", u"", true, 7, false},
        {"mark and comments", u"\uFEFF# x\n", true, 7, false},
        {"unknown key, one token", u"zz = \"q\"; i = 1; b2 = true;", true, 1, true},
        {"unknown key, two tokens", u"zz = 1 2; i = 1;", false, 7, false},
        {"key names are case-sensitive", u"I = 5; i = 1;", true, 1, false},
        {"missing =", u"i 1; b2 = true;", false, 7, false},
        {"double =", u"i == 1;", false, 7, false},
        {"missing ;", u"i = 1 b2 = true;", false, 1, false},
        {"statement not starting with a name", u"= 1;", false, 7, false},
        {"comment key is not a variable", u"top = 1;", true, 7, false},
        {"earlier assignments stay", u"i = 2; b2 = True; i = 3;", false, 2, false},
        {"unknown key at the end", u"zz =", false, 7, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        EXPECT_EQ(f.Read(c.text), c.ok) << c.what;
        EXPECT_EQ(f.i, c.i) << c.what;
        EXPECT_EQ(f.b2, c.b2) << c.what;
    }
}

TEST(SavedVar, WritesOneLinePerItem) {
    Fixture f;
    // The one value whose positive counterpart does not fit in 32 bits, so printing it by changing
    // the sign first would overflow.
    f.i = INT32_MIN;
    // Zero must still print a digit, 0x0.
    f.d = 0;
    f.b = true;
    f.s = u"a\u044B";
    EXPECT_EQ(f.file.Text(), u"# top\ni = -2147483648;\nd = 0x0;\nb = true;\ns = \"a\u044B\";\nb2 = false;\n");
    f.i = 2147483647;
    f.d = 0xB0B000;
    EXPECT_EQ(f.file.Text(), u"# top\ni = 2147483647;\nd = 0xB0B000;\nb = true;\ns = \"a\u044B\";\nb2 = false;\n");
}

TEST(SavedVar, WrittenTextReadsBack) {
    Fixture a;
    a.i = -42;
    a.d = 0xFFFFFF;
    a.b = true;
    a.s = u"\\Storage Card\\x";
    a.b2 = true;
    // Starts with five values that all differ from those of a, so each match below must come from
    // the text.
    Fixture b;
    EXPECT_TRUE(b.Read(a.file.Text()));
    EXPECT_EQ(b.i, -42);
    EXPECT_EQ(b.d, 0xFFFFFFu);
    EXPECT_TRUE(b.b);
    EXPECT_EQ(b.s, a.s);
    EXPECT_TRUE(b.b2);
}

TEST(SavedVar, VarAtCountsVariablesOnly) {
    Fixture f;
    ASSERT_NE(f.file.VarAt(0), nullptr);
    // The comment "top" was registered first but takes no index.
    EXPECT_EQ(f.file.VarAt(0)->Name(), u"i");
    EXPECT_EQ(f.file.VarAt(4)->Name(), u"b2");
    EXPECT_EQ(f.file.VarAt(5), nullptr);
    EXPECT_EQ(f.file.VarCount(), 5u);
    // Removes the comment as well as the variables, so no text is left to write.
    f.file.Clear();
    EXPECT_EQ(f.file.VarCount(), 0u);
    EXPECT_EQ(f.file.Text(), u"");
}

}  // namespace
