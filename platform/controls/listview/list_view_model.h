// The rows and columns of a report list: texts per column, image, item
// data and state bits. Pure data; the control decides what to tell whom.
#pragma once

#include <platform/types.h>

#include <string>
#include <vector>

namespace controls {

struct ListColumn {
    std::u16string title;
    int width = 0;
    int format = 0;  // LVCFMT_*
};

struct ListRow {
    std::vector<std::u16string> texts;  // by column (sub-item)
    std::vector<bool> callback;         // text asked of the parent
    int image = -1;
    LPARAM data = 0;
    UINT state = 0;  // LVIS_*

    const std::u16string& Text(int sub) const;
    void SetText(int sub, std::u16string text, bool fromParent);
};

class ListViewModel {
public:
    std::vector<ListColumn>& Columns() { return columns_; }
    const std::vector<ListColumn>& Columns() const { return columns_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    bool ValidRow(int i) const { return i >= 0 && i < RowCount(); }
    ListRow& Row(int i) { return rows_[static_cast<size_t>(i)]; }
    const ListRow& Row(int i) const { return rows_[static_cast<size_t>(i)]; }

    int InsertColumn(int index, ListColumn column);
    bool DeleteColumn(int index);
    // At `index` clamped to the end; returns where it went.
    int InsertRow(int index, ListRow row);
    bool DeleteRow(int index);
    void Clear() { rows_.clear(); }

    // The next row after `start` (-1: from the first) whose state has all
    // of `mask`; -1 when none. Mask 0 takes every row.
    int Next(int start, UINT mask) const;
    int CountWith(UINT mask) const;

private:
    std::vector<ListColumn> columns_;
    std::vector<ListRow> rows_;
};

}  // namespace controls
