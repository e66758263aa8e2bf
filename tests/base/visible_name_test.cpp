/*
 * Compares the drawn form of names with the expected text and also checks whether the name itself
 * was handed back or a changed copy.
 */
#include "base/visible_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Control characters move up by F000, so 0A becomes F00A and 7F becomes F07F. Blanks are replaced
// only when the name has nothing else.
TEST(VisibleName, ControlCharactersAndBlankNamesGetVisibleForms) {
    const struct {
        std::u16string name;
        std::u16string drawn;
        bool same;  // the name itself, not a copy
    } cases[] = {
        {u"report.txt", u"report.txt", true},
        {u"a b", u"a b", true},
        {u"", u"", true},
        {u"\xDCFF\xF02A", u"\xDCFF\xF02A", true},  // the device's stand-ins draw as they are
        {u"a\nb",
         u"a\xF00A"
         u"b",
         false},
        {u"\x01\x1F\x7F", u"\xF001\xF01F\xF07F", false},
        {u"  ", u"\u2423\u2423", false},
        {u"\u00A0\u3000 ", u"\u2423\u2423\u2423", false},
        {u" \t", u" \xF009", false},  // not blanks only: the space stays
    };
    for (const auto& c : cases) {
        // Must outlive the returned view, which may point into it.
        std::u16string storage;
        const std::u16string_view drawn = VisibleName(c.name, storage);
        EXPECT_EQ(drawn, c.drawn) << std::string(c.name.begin(), c.name.end());
        EXPECT_EQ(drawn.data() == c.name.data(), c.same) << std::string(c.name.begin(), c.name.end());
    }
}

}  // namespace
