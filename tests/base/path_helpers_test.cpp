// Path and name helpers used across the program.
#include "base/path_helpers.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    std::u16string_view name, base, extension;
};

// The split is at the last dot, which goes to neither part. A dot in first place does not split,
// so ".profile" stays whole, while ".." splits at its second dot and leaves "." as base.
TEST(PathHelpers, SplitExtension) {
    const SplitCase cases[] = {
        {u"report.txt", u"report", u"txt"},
        {u".profile", u".profile", u""},
        {u"a.tar.gz", u"a.tar", u"gz"},
        {u"trailing.", u"trailing", u""},
        {u"plain", u"plain", u""},
        {u"", u"", u""},
        {u"..", u".", u""},
    };
    for (const auto& c : cases) {
        const NameParts parts = SplitExtension(c.name);
        EXPECT_EQ(parts.base, c.base) << std::string(c.name.begin(), c.name.end());
        EXPECT_EQ(parts.extension, c.extension) << std::string(c.name.begin(), c.name.end());
    }
}

// The empty text and the root are the edge cases: adding a backslash to "" must not turn it into
// the root, and removing the one from "\" leaves "".
TEST(PathHelpers, FolderAndBackslashes) {
    EXPECT_EQ(FolderOfPath(u"\\My Documents\\a.txt"), u"\\My Documents\\");
    EXPECT_EQ(FolderOfPath(u"name"), u"\\");
    EXPECT_EQ(AddTrailingBackslash(u"\\Temp"), u"\\Temp\\");
    EXPECT_EQ(AddTrailingBackslash(u"\\Temp\\"), u"\\Temp\\");
    EXPECT_EQ(AddTrailingBackslash(u""), u"");
    EXPECT_EQ(RemoveTrailingBackslash(u"\\"), u"");
    EXPECT_EQ(RemoveTrailingBackslash(u"\\Temp\\"), u"\\Temp");
    EXPECT_EQ(TrimBackslashes(u"\\\\Temp\\x\\"), u"Temp\\x");
}

// A leading slash of either kind makes the typed text absolute, so the current folder is ignored.
// The root comes back empty because the trailing backslash is dropped.
TEST(PathHelpers, ResolveTypedPath) {
    EXPECT_EQ(ResolveTypedPath(u"Backup", u"\\My Documents\\"), u"\\My Documents\\Backup");
    EXPECT_EQ(ResolveTypedPath(u"Backup", u"\\Temp"), u"\\Temp\\Backup");
    EXPECT_EQ(ResolveTypedPath(u"/Storage Card/x/", u"\\Temp\\"), u"\\Storage Card\\x");
    EXPECT_EQ(ResolveTypedPath(u"\\", u"\\Temp\\"), u"");
}

TEST(PathHelpers, LowerCaseCopyHandlesNonAscii) {
    // The last sigma becomes the ordinary small one, not the word-final form, so letters are
    // mapped one by one.
    EXPECT_EQ(LowerCaseCopy(u"ÄÖÜ Straße ΣΑΣ Привет"), u"äöü straße σασ привет");
}

}  // namespace
