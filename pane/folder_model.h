// The folder behind a pane: its path, sort settings, entry list and the
// totals of the marked entries, read through the folder reader it is given
// (the device's, or one in memory for tests). It knows nothing of windows;
// it tells its owner about changes through the hooks.
#pragma once

#include "base/name_masks.h"
#include "pane/entry_order.h"
#include "pane/file_entry.h"
#include "pane/folder_reader.h"

#include <platform/kernel.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ColourGroupList_c;

class FolderModel_c {
public:
    FolderModel_c(const ColourGroupList_c& colourGroups, const StorageCardList_c& storageCards, FolderReader_c& reader);
    virtual ~FolderModel_c();
    FolderModel_c(const FolderModel_c&) = delete;
    FolderModel_c& operator=(const FolderModel_c&) = delete;

    // Reads the folder named by the path into the entry list.
    void ReadFolder();
    // Re-reads the folder and restores the marks by name.
    void RefreshKeepingMarks();
    // Reads the folder again in bounded steps, so that reading a large
    // folder never holds up the interface: the listing shown stays until
    // the new one is whole, then takes its place at once, marks kept. Begin
    // is false when the folder cannot be searched now (read it whole then).
    bool BeginStepRead();
    // Reads up to `count` more entries, or sorts about as many once all are
    // read; true once the new listing is whole and in order.
    bool StepRead(int count);
    // The new listing takes the place of the one shown.
    void FinishStepRead();
    void CancelStepRead();
    bool StepReading() const { return stepping_; }
    // Makes `text` the path, with a leading and a trailing backslash.
    void SetPath(std::u16string_view text);
    // True when the entry's mark changed; the parent entry refuses.
    bool SetMark(int32_t index, int state);
    // SetMark on the first entry whose name equals `name` exactly.
    bool SetMarkByName(std::u16string_view name, int state);
    // The entry's small-icon index in the system image list, looked up once
    // and then kept in the entry.
    int32_t GetIconIndex(int32_t index);

    int32_t EntryCount() const { return static_cast<int32_t>(entries_.size()); }
    // The record itself; valid until the next read.
    const FileEntry& Entry(int32_t index) const { return entries_[static_cast<size_t>(index)]; }
    FileEntry& Entry(int32_t index) { return entries_[static_cast<size_t>(index)]; }
    const std::u16string& Path() const { return path_; }
    int32_t MarkedCount() const { return markedCount_; }
    uint64_t MarkedSize() const { return markedSize_; }
    int32_t SortMode() const { return sortMode_; }
    bool Reverse() const { return reverse_; }

    void SetSortMode(int32_t mode) { sortMode_ = mode; }
    void SetReverse(bool reverse) { reverse_ = reverse; }
    void SetShowHidden(bool show) { showHidden_ = show; }
    void SetShowSystem(bool show) { showSystem_ = show; }
    bool ShowHidden() const { return showHidden_; }
    bool ShowSystem() const { return showSystem_; }
    Filter_c& MaskFilter() { return maskFilter_; }

protected:
    // Hooks for the owner; the base does nothing.
    virtual void OnListRead() {}
    virtual void OnPathChanged() {}
    virtual void OnMarkChanged(int32_t /*index*/, int /*state*/) {}
    virtual void OnLongRead() {}

    const StorageCardList_c& StorageCards() const { return storageCards_; }
    FolderReader_c& Reader() const { return reader_; }

private:
    // The names of the entries on the smaller side of the marks, and which
    // side that is.
    struct KeptMarks {
        bool majority = false;
        std::vector<std::u16string> names;  // sorted
    };
    KeptMarks CollectMarks() const;
    void RestoreMarks(const KeptMarks& kept);
    void AppendParentEntry(EntryArray_c& entries) const;
    // Appends a found entry unless the show flags hide it; false when hidden.
    bool AppendFound(EntryArray_c& entries, const WIN32_FIND_DATAW& found, bool atRoot) const;
    void LookUpColourGroup(FileEntry& entry) const;

    std::u16string path_ = u"\\";
    int32_t sortMode_ = 0;
    bool reverse_ = false;
    bool showHidden_ = false;
    bool showSystem_ = false;
    Filter_c maskFilter_;
    int32_t markedCount_ = 0;
    uint64_t markedSize_ = 0;
    EntryArray_c entries_;
    // A stepped read: its search, the listing it builds, where it reads.
    bool stepping_ = false;
    std::unique_ptr<FolderSearch_c> stepSearch_;
    EntryArray_c stepEntries_;
    bool stepAtRoot_ = false;
    std::unique_ptr<SteppedSort_c> stepSort_;  // once the search is done

    const ColourGroupList_c& colourGroups_;
    const StorageCardList_c& storageCards_;
    FolderReader_c& reader_;
};
