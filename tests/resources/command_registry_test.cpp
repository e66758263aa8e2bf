// The command registry's rows against each other: one row for each id,
// the items of every place numbered 0, 1, 2... in their slots, one tool bar
// button for each picture of the strip, one setting for each button, and
// the shell's key order a ranking of exactly its own buttons.
#include "resources/command_registry.h"
#include "resources/toolbar_bitmaps.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Ascii(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(CommandRegistryTest, IdsAndButtonSettingsAreUnique) {
    std::set<int> ids;
    std::set<std::u16string_view> keys;
    for (const CommandRow& row : kCommandRows) {
        if (row.id != 0) {
            EXPECT_TRUE(ids.insert(row.id).second) << "id " << row.id << " twice";
        }
        if (!row.buttonKey.empty()) {
            EXPECT_TRUE(keys.insert(row.buttonKey).second) << Ascii(row.buttonKey) << " twice";
            EXPECT_FALSE(row.buttonName.empty()) << Ascii(row.buttonKey) << " has no name to show";
        }
        // A row that only a button starts has a button; a shown item an id
        // (separators of a menu may carry 0).
        if (row.place == CommandPlace::Nowhere) {
            EXPECT_FALSE(row.buttonKey.empty()) << Ascii(row.buttonName);
        }
        if (row.place != CommandPlace::Nowhere && row.kind != CommandKind::Separator) {
            EXPECT_NE(row.id, 0) << Ascii(row.text);
            EXPECT_FALSE(row.text.empty()) << row.id;
        }
        EXPECT_EQ(row.kind == CommandKind::Separator, row.handler == CommandHandler::None) << row.id;
        EXPECT_EQ(FindCommandRow(row.id), row.id ? &row : nullptr);
        EXPECT_EQ(&CommandRowOf(row.command), &row);
    }
    EXPECT_EQ(FindCommandRow(1003), nullptr);
    EXPECT_EQ(ButtonCommandRows().size(), keys.size());
}

TEST(CommandRegistryTest, EachPlaceNumbersItsItemsInOrder) {
    std::map<CommandPlace, std::vector<int>> slots;
    for (const CommandRow& row : kCommandRows)
        if (row.place != CommandPlace::Nowhere) slots[row.place].push_back(row.slot);
    for (const auto& [place, taken] : slots) {
        const std::vector<const CommandRow*> rows = CommandRowsAt(place);
        ASSERT_EQ(rows.size(), taken.size());
        // The entry menus share their first slots: each of the two continues
        // the common items.
        const int first = place == CommandPlace::MarkedEntryMenu || place == CommandPlace::UnmarkedEntryMenu
                              ? static_cast<int>(CommandRowsAt(CommandPlace::EntryMenu).size())
                              : 0;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i]->slot, first + static_cast<int>(i)) << "place " << static_cast<int>(place);
    }
    EXPECT_EQ(CommandRowsAt(CommandPlace::ToolBar).size(), static_cast<size_t>(toolbar_bitmap::kImageCount));
}

TEST(CommandRegistryTest, TheShellRanksExactlyItsOwnButtons) {
    const std::vector<const CommandRow*> order = ShellKeyOrder();
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i]->keyRank, static_cast<int>(i) + 1);
    for (const CommandRow* row : ButtonCommandRows())
        EXPECT_EQ(row->keyRank != 0, row->handler == CommandHandler::Shell) << Ascii(row->buttonKey);
    ASSERT_FALSE(order.empty());
    // Of two commands on one key the shell runs full screen before exit.
    EXPECT_EQ(order.front()->command, Command::Fullscreen);
}

}  // namespace
