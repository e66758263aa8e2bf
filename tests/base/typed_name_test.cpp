// Typed names and paths that can and cannot name an entry.
#include "base/typed_name.h"

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(TypedPathIsValid(c.text), c.valid) << "case " << (&c - cases);
    }
}

}  // namespace
