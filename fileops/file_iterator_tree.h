// Walks a folder tree on disk, depth first, one open search per level.
#pragma once

#include "fileops/file_iterator.h"

#include <vector>

class FileIteratorTree_c : public FileIterator_c {
public:
    FileIteratorTree_c() = default;
    ~FileIteratorTree_c() override;
    FileIteratorTree_c(const FileIteratorTree_c&) = delete;
    FileIteratorTree_c& operator=(const FileIteratorTree_c&) = delete;

    void StartList(const TargetSet&, bool) override {}
    void StartTree(std::u16string_view root, bool recurse) override;
    bool Next() override;
    void Abort() override;
    bool IsFolderEnd() const override { return folderEnd_; }
    std::u16string RelativePath() const override;
    std::u16string RelativeFolder() const override;
    const WIN32_FIND_DATAW* FindData() const override;

    // Folders are listed for names and folder bits only (set before
    // StartTree): the records hold no sizes, times or other attributes.
    void SetNamesOnly(bool on) { namesOnly_ = on; }
    // The search listing the folder that holds the current entry (at a
    // folder's end, the folder's own parent), for calls relative to it;
    // INVALID_HANDLE_VALUE when there is none.
    HANDLE CurrentListing() const;

private:
    struct Level {
        WIN32_FIND_DATAW data{};
        std::u16string folder;  // relative to the root; empty for the root level
        HANDLE search = INVALID_HANDLE_VALUE;
    };

    bool StartLevel();

    bool folderEnd_ = false;
    bool recurse_ = false;
    bool namesOnly_ = false;
    std::u16string root_;
    std::vector<Level> levels_;  // the last is the current one
};
