/*
 * Table-driven checks of how mask text is split into include and exclude masks, and of how names
 * are matched against them. One filter type tests the whole name, the other only its extension,
 * and a last function adds the rules for folders and the parent entry. Each test calls SetMasks
 * first and then reads the list or asks for a match. A new SetMasks call replaces the earlier
 * list, so one filter can serve several steps of a test.
 */
#include "base/name_masks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Masks are stored in lower case. A minus sign excludes only as the very first character of a
// piece: "- x " gives the exclude mask "x " (the blank after the sign goes, the one at the end
// stays), while " -x" gives an include mask "-x". An empty piece is kept as an empty mask unless
// it is the last one, so ";a" gives two masks and "a;" one.
TEST(FilterMasks, SplittingTheMaskText) {
    const struct {
        std::u16string_view text;
        std::vector<FilterMask> masks;
    } cases[] = {
        {u"", {}},
        {u"*.TXT", {{false, u"*.txt"}}},
        {u"*.a;*.b", {{false, u"*.a"}, {false, u"*.b"}}},
        {u"*.a, *.b", {{false, u"*.a"}, {false, u"*.b"}}},
        {u"a;", {{false, u"a"}}},
        {u";a", {{false, u""}, {false, u"a"}}},
        {u"a,,b", {{false, u"a"}, {false, u""}, {false, u"b"}}},
        {u"-*.exe", {{true, u"*.exe"}}},
        {u"- x ", {{true, u"x "}}},
        {u" -x", {{false, u"-x"}}},
        {u"\u0416.TXT", {{false, u"\u0436.txt"}}},
    };
    for (const auto& c : cases) {
        Filter_c f;
        f.SetMasks(c.text);
        EXPECT_EQ(f.Masks(), c.masks) << std::string(c.text.begin(), c.text.end());
    }
}

// A piece may have 255 characters. With 256 the splitting stops there, so the "c" behind the long
// piece is lost too and only "a" remains.
TEST(FilterMasks, LongPieceEndsTheList) {
    Filter_c f;
    f.SetMasks(u"a;" + std::u16string(255, u'b') + u";c");
    EXPECT_EQ(f.Masks().size(), 3u);
    f.SetMasks(u"a;" + std::u16string(256, u'b') + u";c");
    EXPECT_EQ(f.Masks(), (std::vector<FilterMask>{{false, u"a"}}));
    f.SetMasks(u"");
    EXPECT_TRUE(f.Masks().empty());
}

struct MatchCase {
    std::u16string_view masks;
    std::u16string_view name;
    bool passes;
};

// Narrows each UTF-16 unit to a char, so non-ASCII names come out garbled, but only in the failure
// message.
std::string Describe(const MatchCase& c) {
    std::u16string s = std::u16string(c.masks) + u" / " + std::u16string(c.name);
    return std::string(s.begin(), s.end());
}

// "*." accepts "readme" because the name is matched as "readme.". With exclude masks alone, a name
// that none of them matches passes; in "-*.exe;*.exe" the later include mask lets a.exe in again.
// An unclosed bracket matches nothing. The row of repeated "a*" makes a matcher that retries every
// star do a great deal of work before it can fail.
TEST(Filter, WholeNameMatching) {
    const MatchCase cases[] = {
        {u"", u"anything", true},
        {u"*", u"a.txt", true},
        {u"*", u"noext", true},
        {u"*.txt", u"README.TXT", true},
        {u"*.TXT", u"readme.txt", true},
        {u"*.txt", u"readme", false},
        {u"*.txt", u"a.txt.bak", false},
        {u"*.", u"readme", true},
        {u"*.", u"a.b", false},
        {u"*.*", u"readme", true},
        {u"*.*", u"a.b.c", true},
        {u"*.a;*.b", u"x.b", true},
        {u"*.a, *.b", u"x.b", true},
        {u"*.a, *.b", u"x.c", false},
        {u"-*.exe", u"a.exe", false},
        {u"-*.exe", u"a.txt", true},
        {u"-*.exe", u"exe", true},
        {u"-*.exe;*.exe", u"a.exe", true},
        {u"?.c", u"a.c", true},
        {u"?.c", u"ab.c", false},
        {u"?.c", u".c", false},
        {u"[a-c]*", u"b1", true},
        {u"[a-c]*", u"d1", false},
        {u"[xyz].c", u"y.c", true},
        {u"[xyz].c", u"w.c", false},
        {u"[a-c", u"a", false},
        {u"[]a", u"a", false},
        {u"[.]*", u".profile", true},
        {u"a*b*.c", u"aXbY.c", true},
        {u"a*b*.c", u"aXcY.b", false},
        {u"*ab.*", u"aab.x", true},
        // The dot added to a name without one takes part in the match.
        {u"*ab", u"aab", false},
        {u"*ab.", u"aab", true},
        {u"a*a*a*a*a*a*a*b", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {u"*", u"", true},
        {u"..", u"..", true},
        {u"\u0436*", u"\u0416\u0416", true},
        {u"", u"\u0416", true},
        {u";x", u"zz", true},
    };
    for (const MatchCase& c : cases) {
        Filter_c f;
        f.SetMasks(c.masks);
        EXPECT_EQ(f.Matches(c.name), c.passes) << Describe(c);
    }
}

TEST(Filter, LongNamesNeverPassAFilterWithMasks) {
    Filter_c f;
    // Without masks the length is not looked at; the limit of 255 applies once there is a list.
    EXPECT_TRUE(f.Matches(std::u16string(300, u'a')));
    f.SetMasks(u"*");
    EXPECT_TRUE(f.Matches(std::u16string(255, u'a')));
    EXPECT_FALSE(f.Matches(std::u16string(256, u'a')));
    // A short name other than "x" would pass this exclude list, so the refusal comes from the
    // length alone.
    f.SetMasks(u"-x");
    EXPECT_FALSE(f.Matches(std::u16string(256, u'a')));
}

// Here "*" stands for itself: it refuses "a.doc" and accepts "a.*". The text "," is one empty mask
// and accepts names whose extension is empty, which includes ".profile", "a." and "..".
TEST(ExtFilter, ExtensionMatching) {
    const MatchCase cases[] = {
        {u"txt", u"readme.TXT", true}, {u"txt", u"readme.txt.bak", false},
        {u"txt", u"readme", false},    {u"txt", u"a.txtx", false},
        {u"tx?", u"a.txq", true},      {u"tx?", u"a.txqq", false},
        {u"tx?", u"a.tx", false},      {u"*", u"a.doc", false},
        {u"*", u"a.*", true},          {u"[a-c]", u"a.b", true},
        {u"[a-c", u"a.a", false},      {u",", u".profile", true},
        {u",", u"noext", true},        {u",", u"a.", true},
        {u"exe;com", u"x.COM", true},  {u"-exe", u"x.exe", false},
        {u"-exe", u"x.com", true},     {u"-exe", u"x", true},
        {u"exe", u"..", false},        {u",", u"..", true},
    };
    for (const MatchCase& c : cases) {
        ExtFilter_c f;
        f.SetMasks(c.masks);
        EXPECT_EQ(f.Matches(c.name), c.passes) << Describe(c);
    }
}

TEST(MaskSelection, FilesAlwaysFoldersOnRequestParentNever) {
    Filter_c f;
    f.SetMasks(u"*");
    const MaskCandidate file{0x20, false, u"a.txt"};
    const MaskCandidate folder{0x10, false, u"docs"};
    // The attribute value is the same as the folder's, so only the flag tells the parent entry
    // apart.
    const MaskCandidate parent{0x10, true, u".."};
    EXPECT_TRUE(SelectedByMask(f, file, false));
    EXPECT_FALSE(SelectedByMask(f, folder, false));
    EXPECT_TRUE(SelectedByMask(f, folder, true));
    EXPECT_FALSE(SelectedByMask(f, parent, true));
    f.SetMasks(u"*.doc");
    EXPECT_FALSE(SelectedByMask(f, file, true));
    // An empty list selects files just as "*" does.
    f.SetMasks(u"");
    EXPECT_TRUE(SelectedByMask(f, file, false));
}

}  // namespace
