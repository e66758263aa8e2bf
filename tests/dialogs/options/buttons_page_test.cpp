// The names the Buttons page shows for the keys an action holds.
#include "dialogs/options/buttons_page.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyNamesTest, NamedKeysByNameOthersByNumber) {
    const struct {
        int32_t code;
        const char16_t* name;
    } cases[] = {
        {38, u"Up"},        {40, u"Down"},      {37, u"Left"},      {39, u"Right"},      {13, u"Action"},
        {193, u"Button 1"}, {194, u"Button 2"}, {198, u"Button 6"}, {207, u"Button 15"}, {208, u"208"},
        {192, u"192"},      {27, u"27"},        {0, u""},           {-1, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyName(c.code), c.name) << c.code;
}

}  // namespace
