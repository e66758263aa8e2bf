// The storage cards that are mounted, in the order the device enumerates
// them: one list for the whole program, rebuilt when a card comes or goes.
#pragma once

#include <platform/kernel.h>

#include <string_view>
#include <vector>

class StorageCardList_c {
public:
    // Empties the list and enumerates the mounted cards again.
    void RebuildStorageCards();
    const std::vector<WIN32_FIND_DATAW>& Cards() const { return cards_; }
    // True when a card's name equals `name` exactly (case counts).
    bool IsCardName(std::u16string_view name) const;

private:
    std::vector<WIN32_FIND_DATAW> cards_;
};
