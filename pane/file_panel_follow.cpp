// The file pane follows its folder: reads caused by other programs' changes,
// paced so that a burst of changes gives a few reads a second. A large
// folder is read in steps of a zero-interval timer, so that the interface
// answers between them; the new listing takes the old one's place at once.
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
// From this many entries on, the folder is read in steps of this many.
constexpr int32_t kSteppedReadEntries = 2000;
constexpr int kEntriesPerStep = 1000;
constexpr UINT_PTR kStepTimerId = 1;

}  // namespace

// Where the cursor was before a read: its entry and its row on the page.
struct FilePanel_c::KeptCursor {
    std::optional<FileEntry> entry;
    int32_t index = -1;
    int32_t row = 0;
    std::u16string folder;
};

FilePanel_c::KeptCursor FilePanel_c::KeepCursor() const {
    KeptCursor kept;
    kept.index = cursor_;
    kept.row = cursor_ - top_;
    kept.folder = Path();
    if (cursor_ >= 0 && cursor_ < EntryCount()) kept.entry = Entry(cursor_);
    return kept;
}

void FilePanel_c::PlaceKeptCursor(const KeptCursor& kept) {
    if (!kept.entry || Path() != kept.folder || EntryCount() == 0) return;
    int32_t index = -1;
    for (int32_t i = 0; i < EntryCount() && index < 0; ++i)
        if (Entry(i).Name() == kept.entry->Name()) index = i;
    if (index < 0 && SortMode() != SORT_UNSORTED) {
        // The entry went: the one that now takes its place in the order.
        int32_t lo = Entry(0).IsParent() ? 1 : 0;
        int32_t hi = EntryCount();
        while (lo < hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (CompareEntries(Entry(mid), *kept.entry, SortMode(), Reverse())) lo = mid + 1;
            else hi = mid;
        }
        index = lo;
    }
    if (index < 0) index = kept.index;
    index = std::clamp(index, 0, EntryCount() - 1);
    // The cursor's entry stays on its row of the page where it can.
    top_ = std::max(std::min(index - kept.row, EntryCount() - Capacity()), 0);
    cursor_ = index;
    if (cursor_ < top_ || cursor_ >= top_ + Capacity()) top_ = std::max(cursor_ - Capacity() + 1, 0);
    InvalidateInfoLine(true);
    InvalidateList();
    UpdateScrollBar();
}

void FilePanel_c::StopStepRead() {
    if (StepReading() && window_) KillTimer(window_, kStepTimerId);
    CancelStepRead();
}

void FilePanel_c::Read() {
    StopStepRead();
    follower_.Watch(Path());
    changePending_ = false;
    ReadFolder();
    // A folder that has gone leaves the pane on the root.
    follower_.Watch(Path());
}

void FilePanel_c::Refresh() {
    StopStepRead();
    follower_.Watch(Path());
    changePending_ = false;
    RefreshKeepingMarks();
    follower_.Watch(Path());
}

bool FilePanel_c::ChangeReadsHeld() const { return pressed_ || inMenu_ || (owner_ && owner_->FolderRereadsHeld()); }

void FilePanel_c::FollowFolder() {
    if (follower_.Changed()) changePending_ = true;
    if (!changePending_ || StepReading() || ChangeReadsHeld()) return;
    if (changeReads_ > 0 && GetTickCount() - lastChangeRead_ < changeSpacing_) return;
    RereadForChange();
}

void FilePanel_c::RereadForChange() {
    readStart_ = GetTickCount();
    if (EntryCount() >= kSteppedReadEntries && window_) {
        // Changes from now on call for another read after this one.
        follower_.Watch(Path());
        changePending_ = false;
        if (BeginStepRead()) {
            SetTimer(window_, kStepTimerId, 0, nullptr);
            return;
        }
    }
    const KeptCursor kept = KeepCursor();
    Refresh();
    PlaceKeptCursor(kept);
    EndChangeRead(GetTickCount() - readStart_);
}

void FilePanel_c::EndChangeRead(DWORD stallMs) {
    ++changeReads_;
    lastChangeRead_ = GetTickCount();
    changeSpacing_ = std::max({kChangeSpacingMs, kSpacingPerReadMs * stallMs, lastChangeRead_ - readStart_});
}

void FilePanel_c::OnWindowTimer(UINT_PTR id) {
    if (id != kStepTimerId) return;
    if (!StepReading()) {
        KillTimer(window_, kStepTimerId);
        return;
    }
    if (ChangeReadsHeld()) {
        // The entries shown are in use: read again once they are let go.
        StopStepRead();
        changePending_ = true;
        return;
    }
    ++readSteps_;
    if (!StepRead(kEntriesPerStep)) return;
    KillTimer(window_, kStepTimerId);
    const DWORD finish = GetTickCount();
    const KeptCursor kept = KeepCursor();
    FinishStepRead();
    PlaceKeptCursor(kept);
    EndChangeRead(GetTickCount() - finish);
}
