/*
 * Rebuilds the card list from the system's flash card enumeration and looks names up in it one by
 * one.
 */
#include "pane/storage_cards.h"

void StorageCardList_c::RebuildStorageCards() {
    cards_.clear();
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFlashCard(&data);
    // The old list is already gone, so no card means empty.
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (data.cFileName[0] != 0) cards_.push_back(data);
    } while (FindNextFlashCard(search, &data));
    FindClose(search);
}

bool StorageCardList_c::IsCardName(std::u16string_view name) const {
    for (const auto& card : cards_)
        if (name == std::u16string_view(card.cFileName)) return true;
    return false;
}
