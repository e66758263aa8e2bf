/*
 * Keeps a combo box's texts in a vector whose positions are the indices callers use, so an insert
 * or removal shifts every later index. Sorted adding and searching share one case-folding
 * comparison, which keeps their idea of equal texts the same.
 */
#include "controls/combo/combo_items.h"

#include <platform/wide.h>

namespace controls {

namespace {

int CompareFolded(std::u16string_view a, std::u16string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = towlower(a[i]), y = towlower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithFolded(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && CompareFolded(text.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace

int ComboItems::Add(std::u16string_view text, bool sorted) {
    size_t at = items_.size();
    if (sorted) {
        // Stepping past equal texts keeps duplicates in the order they were added: adding "b" to
        // a, B, c gives index 2.
        at = 0;
        while (at < items_.size() && CompareFolded(items_[at].text, text) <= 0) ++at;
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Item{std::u16string(text), 0});
    return static_cast<int>(at);
}

int ComboItems::Insert(int index, std::u16string_view text) {
    if (index < 0) index = Count();
    if (index > Count()) return -1;
    items_.insert(items_.begin() + index, Item{std::u16string(text), 0});
    return index;
}

bool ComboItems::Remove(int index) {
    if (!Valid(index)) return false;
    items_.erase(items_.begin() + index);
    return true;
}

int ComboItems::Find(int after, std::u16string_view text, bool exact) const {
    const int n = Count();
    if (n == 0 || (!exact && text.empty())) return -1;
    const int start = (after < 0 || after >= n) ? 0 : after + 1;
    for (int k = 0; k < n; ++k) {
        // The wrap visits each item once and `after` itself last, so a lone match is found again.
        // With 3 items and after = 1 the order is 2, 0, 1.
        const int i = (start + k) % n;
        const std::u16string& t = items_[static_cast<size_t>(i)].text;
        if (exact ? CompareFolded(t, text) == 0 : StartsWithFolded(t, text)) return i;
    }
    return -1;
}

}  // namespace controls
