// The name the add-bookmark dialog proposes for a folder.
#include "dialogs/bookmark_dialogs.h"

#include <gtest/gtest.h>

namespace {

// Only a path that starts with a backslash gives a name here, and one trailing backslash makes no
// difference: "\Work\Notes\" gives "Notes", while "Work", the root and the empty path give
// nothing.
TEST(ProposedBookmarkNameTest, LastComponentOfTheFolder) {
    const struct {
        const char16_t* path;
        const char16_t* name;
    } cases[] = {
        {u"\\Work\\Notes\\", u"Notes"},
        {u"\\Work\\Notes", u"Notes"},
        {u"\\Work\\", u"Work"},
        {u"\\Work", u"Work"},
        {u"\\", u""},
        {u"", u""},
        {u"Work", u""},
        {u"Work\\", u""},
        {u"\\\\", u""},
        {u"\\A\\B\\C.d\\", u"C.d"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProposedBookmarkName(c.path), c.name);
}

}  // namespace
