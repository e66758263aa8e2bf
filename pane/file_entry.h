// One listed file or folder: the device's find-data record as the folder
// search returns it, followed by what the program keeps about the entry.
#pragma once

#include <platform/api.h>

#include <cstdint>
#include <string_view>

struct ColourGroup;

enum : DWORD {
    ENTRY_PARENT = 1,        // the parent-folder entry ".."
    ENTRY_MARKED = 2,        // marked by the user
    ENTRY_STORAGE_CARD = 4,  // a storage card's folder, shown in the root
};

struct FileEntry : WIN32_FIND_DATAW {
    DWORD flags = 0;
    const ColourGroup* colourGroup = nullptr;  // decided once, when the entry is read
    int32_t iconIndex = -1;                    // small-icon index; -1 until looked up

    bool IsParent() const { return (flags & ENTRY_PARENT) != 0; }
    bool IsMarked() const { return (flags & ENTRY_MARKED) != 0; }
    bool IsFolder() const { return (dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    uint64_t Size() const { return (static_cast<uint64_t>(nFileSizeHigh) << 32) | nFileSizeLow; }
    std::u16string_view Name() const { return std::u16string_view(cFileName); }
};
