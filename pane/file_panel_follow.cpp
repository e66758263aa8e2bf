// The file pane follows its folder: reads caused by other programs' changes,
// paced so that a burst of changes gives a few reads a second.
#include "pane/file_panel.h"

#include "pane/entry_order.h"

#include <algorithm>
#include <optional>

namespace {

// The least time between two reads for changes, and how many times the
// last read's own length it grows to, so that a folder that takes long to
// read leaves the interface most of the time.
constexpr DWORD kChangeSpacingMs = 400;
constexpr DWORD kSpacingPerReadMs = 4;

}  // namespace

void FilePanel_c::Read() {
    follower_.Watch(Path());
    changePending_ = false;
    ReadFolder();
    // A folder that has gone leaves the pane on the root.
    follower_.Watch(Path());
}

void FilePanel_c::Refresh() {
    follower_.Watch(Path());
    changePending_ = false;
    RefreshKeepingMarks();
    follower_.Watch(Path());
}

void FilePanel_c::FollowFolder() {
    if (follower_.Changed()) changePending_ = true;
    if (!changePending_ || pressed_ || inMenu_ || (owner_ && owner_->FolderRereadsHeld())) return;
    if (changeReads_ > 0 && GetTickCount() - lastChangeRead_ < changeSpacing_) return;
    RereadForChange();
}

void FilePanel_c::RereadForChange() {
    const DWORD start = GetTickCount();
    const std::u16string folder = Path();
    std::optional<FileEntry> at;
    const int32_t row = cursor_ - top_;
    const int32_t oldCursor = cursor_;
    if (cursor_ >= 0 && cursor_ < EntryCount()) at = Entry(cursor_);
    Refresh();
    ++changeReads_;
    if (at && Path() == folder && EntryCount() > 0) {
        int32_t index = -1;
        for (int32_t i = 0; i < EntryCount() && index < 0; ++i)
            if (Entry(i).Name() == at->Name()) index = i;
        if (index < 0 && SortMode() != SORT_UNSORTED) {
            // The entry went: the one that now takes its place in the order.
            const int32_t first = Entry(0).IsParent() ? 1 : 0;
            int32_t lo = first;
            int32_t hi = EntryCount();
            while (lo < hi) {
                const int32_t mid = lo + (hi - lo) / 2;
                if (CompareEntries(Entry(mid), *at, SortMode(), Reverse())) lo = mid + 1;
                else hi = mid;
            }
            index = lo;
        }
        if (index < 0) index = oldCursor;
        index = std::clamp(index, 0, EntryCount() - 1);
        // The cursor's entry stays on its row of the page where it can.
        top_ = std::max(std::min(index - row, EntryCount() - Capacity()), 0);
        cursor_ = index;
        if (cursor_ < top_ || cursor_ >= top_ + Capacity()) top_ = std::max(cursor_ - Capacity() + 1, 0);
        InvalidateInfoLine(true);
        InvalidateList();
        UpdateScrollBar();
    }
    lastChangeRead_ = GetTickCount();
    changeSpacing_ = std::max(kChangeSpacingMs, kSpacingPerReadMs * (lastChangeRead_ - start));
}
