// Walks the entries a pane hands over and, with recursion, each listed
// folder through an embedded tree walk, its paths prefixed by the folder's
// name.
#pragma once

#include "fileops/file_iterator_tree.h"

class FileIteratorPanel_c : public FileIterator_c {
public:
    void StartList(const TargetSet& targets, bool recurse) override;
    void StartTree(std::u16string_view, bool) override {}
    bool Next() override;
    void Abort() override { tree_.Abort(); }
    bool IsFolderEnd() const override;
    std::u16string RelativePath() const override;
    std::u16string RelativeFolder() const override;
    const WIN32_FIND_DATAW* FindData() const override;

    // The path below the destination: with `intoFirstFolder` the single
    // listed folder's contents go straight into the destination, so its
    // own name is left out.
    std::u16string TargetRelativePath() const;
    void SetIntoFirstFolder(bool on) { intoFirstFolder_ = on; }
    bool IntoFirstFolder() const { return intoFirstFolder_; }

    // The walked folders are listed for names and folder bits only (see
    // FileIteratorTree_c); the listed entries keep the pane's records.
    void SetNamesOnly(bool on) { tree_.SetNamesOnly(on); }
    // The search listing the folder that holds the current entry inside a
    // walked folder; INVALID_HANDLE_VALUE for the listed entries themselves.
    HANDLE CurrentListing() const { return inTree_ ? tree_.CurrentListing() : INVALID_HANDLE_VALUE; }

private:
    const TargetSet* targets_ = nullptr;
    bool recurse_ = false;
    size_t index_ = 0;
    std::u16string currentName_;
    WIN32_FIND_DATAW current_{};
    bool descendPending_ = false;
    bool inTree_ = false;
    std::u16string walkedFolder_;
    bool atFolderEnd_ = false;
    bool intoFirstFolder_ = false;
    FileIteratorTree_c tree_;
};
