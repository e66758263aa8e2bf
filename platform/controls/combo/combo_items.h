// The strings of a combo box (or any list of texts with item data), with the
// handheld's searches: prefix and exact, case-insensitive, wrapping round.
#pragma once

#include <platform/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace controls {

class ComboItems {
public:
    struct Item {
        std::u16string text;
        ULONG_PTR data = 0;
    };

    int Count() const { return static_cast<int>(items_.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    const Item& At(int i) const { return items_[static_cast<size_t>(i)]; }
    Item& At(int i) { return items_[static_cast<size_t>(i)]; }

    // Appends, or with `sorted` inserts in case-insensitive order after equal
    // texts. Returns the new index.
    int Add(std::u16string_view text, bool sorted);
    // At `index` (-1 appends); -1 when the index is past the end.
    int Insert(int index, std::u16string_view text);
    bool Remove(int index);
    void Clear() { items_.clear(); }

    // The first item after `after` (-1: from the start), wrapping round,
    // whose text begins with `prefix` (or equals `text` with `exact`); -1
    // when none does. An empty prefix finds nothing.
    int Find(int after, std::u16string_view text, bool exact) const;

private:
    std::vector<Item> items_;
};

}  // namespace controls
