// Folders kept in memory behind the folder reader interface, so that tests of
// the folder model and the pane list as many entries as they need without
// making files, and make a folder vanish, refuse its search or change.
#pragma once

#include "pane/folder_reader.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class MemoryFolders_c : public FolderReader_c {
public:
    // Folder paths have their leading and trailing backslash; the root "\"
    // is always there.
    void AddFolder(const std::u16string& folder);
    // An entry of `folder` (made if it is not there) in search order.
    WIN32_FIND_DATAW& Add(const std::u16string& folder, std::u16string_view name, uint64_t size = 0,
                          DWORD attributes = FILE_ATTRIBUTE_ARCHIVE);
    // `count` files "f000.txt", "f001.txt"... of one byte each.
    void AddFiles(const std::u16string& folder, int count);
    // Takes the entry out; false when the folder holds none of that name.
    bool Erase(const std::u16string& folder, std::u16string_view name);
    // The folder and what it holds vanish.
    void RemoveFolder(const std::u16string& folder);
    // The folder exists but its search cannot be started.
    void RefuseSearch(const std::u16string& folder);
    // The folder's watches see a change.
    void Change(const std::u16string& folder);

    // How many searches were started.
    int Searches() const { return searches_; }

    bool Exists(std::u16string_view folder) override;
    std::unique_ptr<FolderSearch_c> Search(std::u16string_view folder, WIN32_FIND_DATAW& first) override;
    std::unique_ptr<FolderWatch_c> Watch(std::u16string_view folder) override;

private:
    struct Folder {
        std::vector<WIN32_FIND_DATAW> entries;
        bool searchable = true;
        int changes = 0;
    };
    Folder* Find(std::u16string_view folder);
    friend class MemorySearch_c;
    friend class MemoryWatch_c;

    std::map<std::u16string, Folder, std::less<>> folders_{{u"\\", Folder{}}};
    int searches_ = 0;
};
