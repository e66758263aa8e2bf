/*
 * Steps through a target set by index and hands the stepping to the tree walk while a listed
 * folder is open. Next records its position in a few flags that the path and record getters read,
 * so their answers describe the current step until Next runs again.
 */
#include "fileops/file_iterator_panel.h"

void FileIteratorPanel_c::StartList(const TargetSet& targets, bool recurse) {
    tree_.Abort();
    // The set is kept by pointer, so it must outlive the walk.
    targets_ = &targets;
    recurse_ = recurse;
    index_ = 0;
    // The into-first-folder choice is cleared too, so SetIntoFirstFolder has to come after
    // StartList.
    intoFirstFolder_ = descendPending_ = inTree_ = atFolderEnd_ = false;
    currentName_.clear();
    walkedFolder_.clear();
}

bool FileIteratorPanel_c::Next() {
    atFolderEnd_ = false;
    // The folder itself was the previous step, so the caller can create it before its contents
    // arrive.
    if (descendPending_) {
        descendPending_ = false;
        inTree_ = true;
        walkedFolder_ = currentName_;
        tree_.StartTree(targets_->path + walkedFolder_, true);
    }
    if (inTree_) {
        if (!tree_.Next()) {
            inTree_ = false;
            atFolderEnd_ = true;
        }
        return true;
    }
    if (!targets_ || index_ >= targets_->entries.size()) return false;
    const FileEntry& entry = targets_->entries[index_].get();
    currentName_ = entry.Name();
    current_ = entry;
    if (recurse_) descendPending_ = IsWalkedFolder(current_);
    ++index_;
    if (intoFirstFolder_ && index_ == 1 && !inTree_ && !atFolderEnd_) return Next();
    return true;
}

bool FileIteratorPanel_c::IsFolderEnd() const { return inTree_ ? tree_.IsFolderEnd() : atFolderEnd_; }

std::u16string FileIteratorPanel_c::RelativePath() const {
    if (inTree_) return walkedFolder_ + u'\\' + tree_.RelativePath();
    if (atFolderEnd_) return walkedFolder_;
    return currentName_;
}

std::u16string FileIteratorPanel_c::RelativeFolder() const {
    if (inTree_) return walkedFolder_ + u'\\' + tree_.RelativeFolder();
    if (atFolderEnd_) return walkedFolder_;
    return {};
}

const WIN32_FIND_DATAW* FileIteratorPanel_c::FindData() const {
    if (inTree_) return tree_.FindData();
    // At a folder's end this is still the folder's own record, because the index moves on only at
    // a later step.
    return &current_;
}

std::u16string FileIteratorPanel_c::TargetRelativePath() const {
    if (!intoFirstFolder_) return RelativePath();
    return inTree_ ? tree_.RelativePath() : std::u16string();
}
