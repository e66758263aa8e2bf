// The file pane: a pane (Panel_c) showing a folder (FileSorter_c), bound to
// the settings of the first or the second pane, which it keeps up to date
// as its folder and view change.
#pragma once

#include "pane/file_sorter.h"
#include "pane/panel.h"

class FilePanel_c : public Panel_c, public FileSorter_c {
public:
    // `number` is 1 or 2: which pane's settings it binds.
    FilePanel_c(int number, const ColourGroupList& colourGroups, const StorageCardList& storageCards);

    // Path, view, sort, reverse and filters from the bound settings; does
    // not read the folder.
    void LoadSettings() override;
    void SelectView(int32_t index);
    int32_t ViewIndex() const { return viewIndex_; }
    int32_t Top() const { return top_; }
    int Number() const { return number_; }
    // Whether the wait cursor is up for a long read.
    bool Busy() const { return busy_; }

    int32_t GetEntryCount() const override { return EntryCount(); }
    const FileEntry& GetEntry(int32_t index) const override { return Entry(index); }
    bool MarkByName(std::u16string_view name, int state) override { return SetMarkByName(name, state); }
    void SetAllMarks(int state) override;
    void InvertMarks() override;
    const std::u16string& GetPath() const override { return Path(); }
    int32_t GetMarkedCount() const override { return MarkedCount(); }
    uint64_t GetMarkedSize() const override { return MarkedSize(); }
    int32_t GetCursor() const override { return cursor_; }
    bool IsOperable(int32_t index) const override;
    void Read() override { ReadFolder(); }
    void Refresh() override { RefreshKeepingMarks(); }
    void ChangePath(std::u16string_view text) override { SetPath(text); }

protected:
    void OnListRead() override;
    void OnPathChanged() override;
    void OnMarkChanged(int32_t index, int state) override;
    void OnLongRead() override;

private:
    int number_;
    int32_t viewIndex_ = 1;
    int32_t& viewSetting_;
    std::u16string& pathSetting_;
    int32_t& sortSetting_;
    bool& reverseSetting_;
    bool busy_ = false;
    HCURSOR cursorBeforeBusy_ = nullptr;
    int32_t cursor_ = -1;
    int32_t top_ = 0;
};
