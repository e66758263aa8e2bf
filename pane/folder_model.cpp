/*
 * Holds a folder's entries with their marks and icons, and reads them in two ways. ReadFolder
 * replaces the list in one go. BeginStepRead, StepRead and FinishStepRead build a second list in
 * small steps while the current one stays usable, then swap it in. Both ways filter and tag what
 * they find in AppendFound, and marks are carried over by name with CollectMarks and RestoreMarks.
 * A full read or a change of path cancels a stepped read.
 */
#include "pane/folder_model.h"

#include <algorithm>
#include <functional>

#include "base/path_helpers.h"
#include "pane/entry_order.h"
#include "pane/folder_reader.h"
#include "settings/colour_group.h"

#include <platform/shell.h>

namespace {

constexpr size_t kReservedEntries = 256;
constexpr int kLongReadEntries = 100;

}  // namespace

FolderModel_c::FolderModel_c(const ColourGroupList_c& colourGroups, const StorageCardList_c& storageCards,
                             FolderReader_c& reader)
    : colourGroups_(colourGroups), storageCards_(storageCards), reader_(reader) {
    entries_.reserve(kReservedEntries);
}

// The lookup goes by attributes, flags and name, so these must be set before the call.
void FolderModel_c::LookUpColourGroup(FileEntry& entry) const {
    entry.colourGroup = FindColourGroup(colourGroups_, {entry.dwFileAttributes, entry.flags, entry.Name()});
}

FolderModel_c::~FolderModel_c() { CancelStepRead(); }

void FolderModel_c::AppendParentEntry(EntryArray_c& entries) const {
    FileEntry parent{};
    parent.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    parent.cFileName[0] = u'.';
    parent.cFileName[1] = u'.';
    parent.flags = ENTRY_PARENT;
    parent.iconIndex = -1;
    LookUpColourGroup(parent);
    entries.push_back(parent);
}

bool FolderModel_c::AppendFound(EntryArray_c& entries, const WIN32_FIND_DATAW& found, bool atRoot) const {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) && !showHidden_) return false;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) && !showSystem_) return false;
    FileEntry& entry = entries.emplace_back();
    static_cast<WIN32_FIND_DATAW&>(entry) = found;
    entry.flags = 0;
    entry.iconIndex = -1;
    if (atRoot && storageCards_.IsCardName(entry.Name())) entry.flags |= ENTRY_STORAGE_CARD;
    LookUpColourGroup(entry);
    return true;
}

// A search that fails still ends in OnListRead, with just the parent entry or, at the root, an
// empty list. Marks are lost here; RefreshKeepingMarks saves them around the call.
void FolderModel_c::ReadFolder() {
    CancelStepRead();
    markedCount_ = 0;
    markedSize_ = 0;
    entries_.clear();

    bool atRoot = path_ == u"\\";
    // The folder may have gone (a removed card): then the pane shows the root.
    if (!atRoot && !reader_.Exists(path_)) {
        SetPath(u"\\");
        atRoot = true;
    }
    if (!atRoot) AppendParentEntry(entries_);

    WIN32_FIND_DATAW found;
    std::unique_ptr<FolderSearch_c> search = reader_.Search(path_, found);
    if (!search) {
        OnListRead();
        return;
    }
    int appended = 0;
    do {
        // Only entries that pass the filter count, and the equality test calls OnLongRead just
        // once, at the 100th.
        if (AppendFound(entries_, found, atRoot) && ++appended == kLongReadEntries) OnLongRead();
    } while (search->Next(found));
    search.reset();
    // A large folder keeps no more than it holds; a small one keeps the
    // reserved room, so that the next read of a typical folder does not grow.
    entries_.ShrinkTo(kReservedEntries);

    SortEntries(entries_.Span(), sortMode_, reverse_);
    OnListRead();
}

FolderModel_c::KeptMarks FolderModel_c::CollectMarks() const {
    KeptMarks kept;
    // With 7 of 10 entries marked, 7 > 5 makes this true and names gets the 3 unmarked ones; with
    // 3 marked it gets those 3.
    kept.majority = markedCount_ > EntryCount() / 2;
    // The names of the smaller side, sorted so that each entry of the new
    // listing finds out in a binary search whether it is one of them.
    for (const auto& entry : entries_)
        if (entry.IsMarked() != kept.majority) kept.names.emplace_back(entry.Name());
    std::sort(kept.names.begin(), kept.names.end());
    return kept;
}

// An entry is marked when being named differs from majority: the named ones if few were marked,
// the unnamed ones if most were.
void FolderModel_c::RestoreMarks(const KeptMarks& kept) {
    if (kept.names.empty() && !kept.majority) return;
    for (int32_t i = 0; i < EntryCount(); ++i) {
        const bool named = std::binary_search(kept.names.begin(), kept.names.end(),
                                              entries_[static_cast<size_t>(i)].Name(), std::less<>{});
        if (named != kept.majority) SetMark(i, 1);
    }
}

void FolderModel_c::RefreshKeepingMarks() {
    const KeptMarks kept = CollectMarks();
    ReadFolder();
    RestoreMarks(kept);
}

// Leaves entries_ alone, also on failure, so the old list can still be shown.
bool FolderModel_c::BeginStepRead() {
    CancelStepRead();
    WIN32_FIND_DATAW found;
    std::unique_ptr<FolderSearch_c> search = reader_.Search(path_, found);
    if (!search) return false;
    stepping_ = true;
    stepSearch_ = std::move(search);
    stepAtRoot_ = path_ == u"\\";
    stepEntries_.clear();
    stepEntries_.reserve(entries_.size() + 16);
    if (!stepAtRoot_) AppendParentEntry(stepEntries_);
    AppendFound(stepEntries_, found, stepAtRoot_);
    return true;
}

// True means the new list is read and sorted and FinishStepRead can take it; false covers both
// work left to do and no read running. The call that meets the end of the listing only sets up the
// sort. After that, a count of 10 passes 160 to each sort step.
bool FolderModel_c::StepRead(int count) {
    if (!stepping_) return false;
    if (stepSearch_) {
        WIN32_FIND_DATAW found;
        for (int i = 0; i < count; ++i) {
            if (!stepSearch_->Next(found)) {
                stepSearch_.reset();
                // The listing is whole: it is sorted in the next steps.
                stepEntries_.ShrinkTo(kReservedEntries);
                // The span is taken after ShrinkTo, which may move the entries, and nothing is
                // appended from here on.
                stepSort_ = std::make_unique<SteppedSort_c>(stepEntries_.Span(), sortMode_, reverse_);
                return false;
            }
            AppendFound(stepEntries_, found, stepAtRoot_);
        }
        return false;
    }
    return !stepSort_ || stepSort_->Step(static_cast<size_t>(count) * 16);
}

// StepRead(0) reads no entries and just asks whether the list is ready. The marks are collected
// from the old list before the swap, and the totals go to zero because RestoreMarks counts them up
// again through SetMark.
void FolderModel_c::FinishStepRead() {
    if (!StepRead(0)) return;
    stepSort_.reset();
    const KeptMarks kept = CollectMarks();
    entries_.swap(stepEntries_);
    // Frees the old list, which the swap has put into stepEntries_.
    EntryArray_c().swap(stepEntries_);
    stepping_ = false;
    markedCount_ = 0;
    markedSize_ = 0;
    OnListRead();
    RestoreMarks(kept);
}

void FolderModel_c::CancelStepRead() {
    stepSearch_.reset();
    stepSort_.reset();
    stepping_ = false;
    EntryArray_c().swap(stepEntries_);
}

void FolderModel_c::SetPath(std::u16string_view text) {
    CancelStepRead();
    std::u16string path;
    path.reserve(text.size() + 2);
    if (text.empty() || text.front() != u'\\') path.push_back(u'\\');
    path.append(text);
    if (path.back() != u'\\') path.push_back(u'\\');
    path_ = std::move(path);
    OnPathChanged();
}

// Acts only on a real change, so the count and the size total stay in step with the flags. The
// parent entry cannot be marked.
bool FolderModel_c::SetMark(int32_t index, int state) {
    if (index < 0 || index >= EntryCount()) return false;
    FileEntry& entry = entries_[static_cast<size_t>(index)];
    if (entry.IsParent()) return false;
    if (entry.IsMarked() && state == 0) {
        entry.flags &= ~ENTRY_MARKED;
        --markedCount_;
        markedSize_ -= entry.Size();
        OnMarkChanged(index, 0);
        return true;
    }
    if (!entry.IsMarked() && state == 1) {
        entry.flags |= ENTRY_MARKED;
        ++markedCount_;
        markedSize_ += entry.Size();
        OnMarkChanged(index, 1);
        return true;
    }
    return false;
}

// Compares names exactly and stops at the first match. The result is also false when the mark
// already had that state.
bool FolderModel_c::SetMarkByName(std::u16string_view name, int state) {
    for (int32_t i = 0; i < EntryCount(); ++i)
        if (entries_[static_cast<size_t>(i)].Name() == name) return SetMark(i, state);
    return false;
}

// Asks the shell on first use and keeps the answer in the entry, so later draws cost no lookup.
int32_t FolderModel_c::GetIconIndex(int32_t index) {
    if (index < 0 || index >= EntryCount()) return -1;
    FileEntry& entry = entries_[static_cast<size_t>(index)];
    if (entry.iconIndex != -1) return entry.iconIndex;
    SHFILEINFO info{};
    if (entry.IsParent()) {
        // ".." is no file: the shell goes by the folder attribute alone.
        if (SHGetFileInfo(u" ", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                          SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES))
            entry.iconIndex = info.iIcon;
    } else {
        // A file that vanished keeps -1 and is asked about again next time.
        const std::u16string full = path_ + std::u16string(entry.Name());
        if (SHGetFileInfo(full.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
            entry.iconIndex = info.iIcon;
    }
    return entry.iconIndex;
}
