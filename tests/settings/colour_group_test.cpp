/*
 * Runs cg_ statements given as text through a tokenizer and a command table into a
 * ColourGroupReader, then checks the groups that come out and which of them an entry gets. A read
 * replaces the list of groups, after which a test looks at the list or asks Lookup for an index.
 * The group still being built is kept in the reader apart from that list, so it outlasts a read.
 */
#include "settings/colour_group.h"

#include <gtest/gtest.h>

#include "settings/command_table.h"
#include "settings/tokenizer.h"

namespace {

constexpr uint32_t kFolder = 0x10, kHidden = 0x2, kArchive = 0x20, kCard = ColourGroupSubject::kStorageCard;

class ColourGroups : public ::testing::Test {
protected:
    // Members are built in the order declared, so the tokenizer must stand before the table made
    // from it.
    ColourGroups() : table(tokenizer) { AddColourGroupCommands(table, reader); }
    bool Read(std::u16string_view text) {
        reader.groups.Clear();
        tokenizer.OpenText(text);
        return table.ExecuteOpened();
    }
    // Index of the entry's group in the list, -1 for none.
    int Lookup(uint32_t attributes, uint32_t flags, std::u16string_view name) const {
        const ColourGroup* g = FindColourGroup(reader.groups, {attributes, flags, name});
        // The index is the distance from the first group, which needs the groups to lie side by
        // side in memory. At(0) is reached only after a match, so an empty list is never indexed.
        return g ? int(g - &reader.groups.At(0)) : -1;
    }
    Tokenizer_c tokenizer;
    CommandTable_c table;
    ColourGroupReader reader;
};

TEST_F(ColourGroups, StatementsBuildGroups) {
    EXPECT_TRUE(
        Read(u"cg_start; cg_attributes 0x10 16; cg_ext_mask \"exe;com\"; cg_color 0xFF 255; cg_end;\n"
             u"cg_start; cg_device; cg_end; cg_end;\n"));
    // cg_end appends the group under construction without resetting it, so the second cg_end in a
    // row adds the same group again: two cg_start, three groups.
    ASSERT_EQ(reader.groups.Count(), 3u);
    const ColourGroup& a = reader.groups.At(0);
    EXPECT_EQ(a.anyAttributes, 0x10u);
    EXPECT_EQ(a.otherAttributes, 16u);
    EXPECT_EQ(a.nameColour, 0xFFu);
    EXPECT_EQ(a.cursorNameColour, 255u);
    EXPECT_FALSE(a.device);
    EXPECT_EQ(a.extensions.Masks().size(), 2u);
    const ColourGroup& b = reader.groups.At(1);
    EXPECT_TRUE(b.device);
    EXPECT_EQ(b.nameColour, 0u) << "cg_start resets the colours";
    EXPECT_TRUE(b.extensions.Masks().empty()) << "cg_start empties the filter";
    EXPECT_EQ(reader.groups.At(2).extensions.Masks(), b.extensions.Masks());
    EXPECT_EQ(reader.groups.At(2).device, b.device);
}

TEST_F(ColourGroups, WrongArgumentsLeaveTheGroupAsItWas) {
    // Only the first cg_color has two numbers. A missing argument or one of the wrong kind drops
    // that statement alone: the read still succeeds and the later cg_end still adds the group.
    EXPECT_TRUE(
        Read(u"cg_start; cg_color 1 2; cg_color 5; cg_color \"a\" \"b\"; cg_attributes \"x\" 1;"
             u"cg_ext_mask 7; cg_end;"));
    ASSERT_EQ(reader.groups.Count(), 1u);
    EXPECT_EQ(reader.groups.At(0).nameColour, 1u);
    EXPECT_EQ(reader.groups.At(0).cursorNameColour, 2u);
    EXPECT_EQ(reader.groups.At(0).anyAttributes, 0u);
    EXPECT_TRUE(reader.groups.At(0).extensions.Masks().empty());
}

TEST_F(ColourGroups, SyntaxErrorKeepsEarlierGroups) {
    // The comma stops the read before the second cg_end, so only the first group has reached the
    // list.
    EXPECT_FALSE(Read(u"cg_start; cg_end; cg_start; cg_color 1, 2; cg_end;"));
    EXPECT_EQ(reader.groups.Count(), 1u);
}

TEST_F(ColourGroups, GroupUnderConstructionSurvivesAnotherFile) {
    EXPECT_TRUE(Read(u"cg_start; cg_color 9 9;"));
    EXPECT_TRUE(Read(u"cg_end;"));
    ASSERT_EQ(reader.groups.Count(), 1u);
    EXPECT_EQ(reader.groups.At(0).nameColour, 9u);
}

TEST_F(ColourGroups, Lookup) {
    // The first group that passes wins, so tools.exe gets 0 although 1 fits too. Group 6 wants an
    // attribute outside 0x20: hidden (0x2) passes, archive (0x20) alone does not and falls through
    // to 7, whose mask matches an empty extension.
    ASSERT_TRUE(
        Read(u"cg_start; cg_ext_mask \"exe\"; cg_end;\n"   // 0
             u"cg_start; cg_attributes 0x10 0; cg_end;\n"  // 1
             u"cg_start; cg_ext_mask \"txt\"; cg_end;\n"   // 2
             u"cg_start; cg_ext_mask \"t?t\"; cg_end;\n"   // 3
             u"cg_start; cg_device; cg_end;\n"             // 4
             u"cg_start; cg_ext_mask \"*\"; cg_end;\n"     // 5
             u"cg_start; cg_attributes 0 0x20; cg_end;\n"  // 6
             u"cg_start; cg_ext_mask \",\"; cg_end;\n"));  // 7
    const std::u16string longExtension = u"a." + std::u16string(256, u'e');
    const struct {
        const char* what;
        uint32_t attributes;
        uint32_t flags;
        std::u16string_view name;
        int group;
    } cases[] = {
        {"a folder named .exe takes the first group", kFolder, 0, u"tools.exe", 0},
        {"folder without extension", kFolder, 0, u"tools", 1},
        {"parent entry is a folder", kFolder, 1, u"..", 1},
        {"extension lower-cased", kArchive, 0, u"readme.TXT", 2},
        {"question mark", kArchive, 0, u"a.tst", 3},
        {"extension of four letters", kArchive, 0, u"readme.txt.bak", -1},
        {"storage card folder", kFolder, kCard, u"Storage Card", 4},
        {"lone asterisk is literal", kArchive, 0, u"a.*", 5},
        {"lone asterisk matches no ordinary extension", kArchive, 0, u"a.doc", -1},
        {"attribute outside the other-mask", kHidden, 0, u"noext", 6},
        {"no attribute outside the other-mask", kArchive, 0, u"noext", 7},
        {"dot-name has an empty extension", kArchive, 0, u".profile", 7},
        {"extension of 256 units never passes a filter with masks", kArchive, 0, longExtension, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Lookup(c.attributes, c.flags, c.name), c.group) << c.what;
}

TEST_F(ColourGroups, DeviceGroupsColourOnlyStorageCards) {
    // The filter works both ways: a device group takes only entries with the card flag, and such
    // an entry takes only device groups. The flag decides, not the name SD.
    ASSERT_TRUE(Read(u"cg_start; cg_device; cg_end;"));
    EXPECT_EQ(Lookup(kFolder, kCard, u"SD"), 0);
    EXPECT_EQ(Lookup(kArchive, 0, u"file"), -1);
    EXPECT_EQ(Lookup(kFolder, 0, u"SD"), -1);
    ASSERT_TRUE(Read(u"cg_start; cg_end;"));
    EXPECT_EQ(Lookup(kFolder, kCard, u"SD"), -1);
    EXPECT_EQ(Lookup(kArchive, 0, u"file"), 0);
}

}  // namespace
