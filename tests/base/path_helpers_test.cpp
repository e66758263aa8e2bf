// Path and name helpers used across the program.
#include "base/path_helpers.h"
#include "support/temp_device.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    std::u16string_view name, base, extension;
};

// The cut is at the last dot, unless that dot is the first character. So ".profile" is all base,
// while ".." is cut at its second dot and leaves "." as the base.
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

// FolderOfPath keeps the closing backslash and puts a bare name in the root. An empty path stays
// empty when a backslash is asked for, otherwise it would turn into the root; the other way round,
// the root without its backslash is the empty text.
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

// A relative name is joined to the folder whether or not that ends in a backslash. A leading slash
// of either kind makes the folder irrelevant. Slashes become backslashes and a closing one is
// dropped, which leaves the root as an empty text.
TEST(PathHelpers, ResolveTypedPath) {
    EXPECT_EQ(ResolveTypedPath(u"Backup", u"\\My Documents\\"), u"\\My Documents\\Backup");
    EXPECT_EQ(ResolveTypedPath(u"Backup", u"\\Temp"), u"\\Temp\\Backup");
    EXPECT_EQ(ResolveTypedPath(u"/Storage Card/x/", u"\\Temp\\"), u"\\Storage Card\\x");
    EXPECT_EQ(ResolveTypedPath(u"\\", u"\\Temp\\"), u"");
}

TEST(PathHelpers, LowerCaseCopyHandlesNonAscii) {
    // Each character is mapped by itself: the last capital sigma becomes the ordinary small one,
    // not the word-final form, and the sharp s stays as it is.
    EXPECT_EQ(LowerCaseCopy(u"ÄÖÜ Straße ΣΑΣ Привет"), u"äöü straße σασ привет");
}

// A path is on a card only when its first folder is the card's whole name.
TEST(PathHelpers, OnDifferentStorageCardsComparesWholeFolderNames) {
    // "Card" is both the start of "CardStuff" and the end of "Storage Card", so a comparison of
    // mere parts of names would fail some row below. Places outside the cards count as one
    // storage, and case does not matter.
    karvo_test::TempDevice device(u"Card");
    device.AddCard(u"Storage Card");
    struct Case {
        const char* label;
        std::u16string_view a, b;
        bool different;
    } cases[] = {
        {"card and a root folder starting with its name", u"\\Card\\x", u"\\CardStuff\\", true},
        {"two root folders, one named like a card with more", u"\\CardStuff\\a", u"\\Temp", false},
        {"the card itself and a file on it", u"\\Card", u"\\card\\y.txt", false},
        {"without a leading backslash", u"Card\\x", u"\\Card\\y", false},
        {"two cards", u"\\Card\\x", u"\\Storage Card\\x", true},
        {"a card name inside a root folder's path", u"\\Temp\\Card\\x", u"\\Temp", false},
        {"root and a card", u"\\", u"\\Storage Card", true},
    };
    for (const Case& c : cases) EXPECT_EQ(OnDifferentStorageCards(c.a, c.b), c.different) << c.label;
}

}  // namespace

namespace {

// The rules hold for every part of the path, not just the last: "dir.\x" fails because its first
// part ends in a dot. Either slash separates parts and one may close the path, but two in a row
// leave an empty part and are refused.
TEST(TypedNameTest, TheNamesAFolderCanTakeAndTheOnesItCannot) {
    struct Case {
        const char16_t* text;
        bool valid;
    } cases[] = {
        {u"New", true},
        {u"two words", true},
        {u".hidden", true},
        {u"a.b", true},
        {u"\\Storage Card\\New", true},
        {u"sub/deeper/", true},
        {u"\\", true},
        {u"\xDCFF\xF03A", true},  // names the device made of host bytes keep
        {u"..", false},
        {u".", false},
        {u"a\\..\\b", false},
        {u"a\\\\b", false},
        {u"\\\\server", false},
        {u"trailing.", false},
        {u"trailing ", false},
        {u"dir.\\x", false},
        {u"a:b", false},
        {u"what?", false},
        {u"star*", false},
        {u"\"quoted\"", false},
        {u"<>", false},
        {u"pipe|", false},
        {u"tab\there", false},
    };
    for (const auto& c : cases) {
        // The loop variable must stay a reference into the array, as its address gives the row
        // number, counted from 0.
        EXPECT_EQ(TypedPathIsValid(c.text), c.valid) << "case " << (&c - cases);
    }
}

}  // namespace
