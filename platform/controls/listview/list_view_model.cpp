/*
 * Keeps a report list as a vector of columns and a vector of rows, edited by index. Each row's
 * texts and callback flags grow on demand and may be shorter than the column list, so reading past
 * their end gives an empty string. Inserts clamp a bad index, while deletes refuse it and return
 * false. Searches match state bits in row order.
 */
#include "controls/listview/list_view_model.h"

#include <algorithm>

namespace controls {

const std::u16string& ListRow::Text(int sub) const {
    static const std::u16string empty;
    return sub >= 0 && static_cast<size_t>(sub) < texts.size() ? texts[static_cast<size_t>(sub)] : empty;
}

void ListRow::SetText(int sub, std::u16string text, bool fromParent) {
    if (sub < 0) return;
    const auto n = static_cast<size_t>(sub) + 1;
    // Sub 2 on a row with no texts grows both vectors to three entries; 0 and 1 stay empty and
    // unflagged.
    if (texts.size() < n) texts.resize(n);
    if (callback.size() < n) callback.resize(n, false);
    texts[static_cast<size_t>(sub)] = std::move(text);
    callback[static_cast<size_t>(sub)] = fromParent;
}

int ListViewModel::InsertColumn(int index, ListColumn column) {
    index = std::clamp(index, 0, static_cast<int>(columns_.size()));
    columns_.insert(columns_.begin() + index, std::move(column));
    return index;
}

bool ListViewModel::DeleteColumn(int index) {
    if (index < 0 || index >= static_cast<int>(columns_.size())) return false;
    columns_.erase(columns_.begin() + index);
    for (ListRow& r : rows_) {
        // Each vector is checked by itself, as a short row may not reach this column. Later
        // entries move one place left with their columns.
        if (static_cast<size_t>(index) < r.texts.size()) r.texts.erase(r.texts.begin() + index);
        if (static_cast<size_t>(index) < r.callback.size()) r.callback.erase(r.callback.begin() + index);
    }
    return true;
}

int ListViewModel::InsertRow(int index, ListRow row) {
    index = std::clamp(index, 0, RowCount());
    rows_.insert(rows_.begin() + index, std::move(row));
    return index;
}

bool ListViewModel::DeleteRow(int index) {
    if (!ValidRow(index)) return false;
    rows_.erase(rows_.begin() + index);
    return true;
}

int ListViewModel::Next(int start, UINT mask) const {
    // A start below -1 also begins at row 0.
    for (int i = std::max(start + 1, 0); i < RowCount(); ++i) {
        if ((Row(i).state & mask) == mask) return i;
    }
    return -1;
}

int ListViewModel::CountWith(UINT mask) const {
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [&](const ListRow& r) { return (r.state & mask) == mask; }));
}

}  // namespace controls
