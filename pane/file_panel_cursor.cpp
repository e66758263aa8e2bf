// The cursor and the page of the file pane: the helpers the hooks, the
// layout and the input handling move them with.
#include "pane/file_panel.h"

#include <algorithm>

int32_t FilePanel_c::ClampToPage(int32_t index) const {
    const int32_t count = EntryCount();
    const int32_t last = std::min(top_ + Capacity() - 1, count - 1);
    if (last < 0) return count == 0 ? -1 : 0;
    if (index < top_) return top_;
    if (index > last) return last;
    return index;
}

void FilePanel_c::MoveCursor(int32_t index) {
    const int32_t next = ClampToPage(index);
    if (next == cursor_) return;
    if (window_) view_->InvalidateCursor(window_, true);
    cursor_ = next;
    if (window_) view_->InvalidateCursor(window_, false);
    notice_.clear();
    InvalidateInfoLine(false);
}

void FilePanel_c::SetTop(int32_t index) {
    const int32_t next = std::max(std::min(index, EntryCount() - Capacity()), 0);
    if (next == top_) return;
    top_ = next;
    if (window_)
        for (int c = 0; c < view_->Columns(); ++c) {
            // The views fill a column up to and including its right edge.
            RECT column = view_->ColumnRect(c);
            column.right += 1;
            InvalidateRect(window_, &column, TRUE);
        }
    const int32_t cursor = ClampToPage(cursor_);
    if (cursor != cursor_) {
        cursor_ = cursor;
        InvalidateInfoLine(false);
    }
}

void FilePanel_c::PageToCursor() {
    if (cursor_ >= 0 && cursor_ < top_) {
        top_ = cursor_;
    } else if (cursor_ >= 0 && cursor_ >= top_ + Capacity()) {
        top_ = cursor_ - Capacity() + 1;
    }
    ClampTop();
    cursor_ = ClampToPage(cursor_);
    SetScrollPosition();
}

void FilePanel_c::EnsureVisible(int32_t index) {
    if (index < top_) {
        SetTop(index);
    } else if (index < top_ + Capacity()) {
        MoveCursor(index);
        return;
    } else {
        SetTop(index - Capacity() + 1);
    }
    MoveCursor(index);
    SetScrollPosition();
}

void FilePanel_c::PlaceCursorOnName(std::u16string_view name) {
    for (int32_t i = 0; i < EntryCount(); ++i)
        if (Entry(i).Name() == name) {
            cursor_ = i;
            break;
        }
    if (cursor_ != -1 && cursor_ >= Capacity()) {
        top_ = cursor_ - Capacity() + 1;
    } else if (cursor_ != -1 && cursor_ < top_) {
        // An entry of the first page above a page scrolled further down (a
        // refreshed pane) gets the first page; left there, the cursor would
        // be clamped onto another entry.
        top_ = 0;
    }
    ClampTop();
    cursor_ = ClampToPage(cursor_);
    SetScrollPosition();
}
