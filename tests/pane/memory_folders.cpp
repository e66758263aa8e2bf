/*
 * Answers folder checks, searches and watches from a map of paths to entry lists. Search hands out
 * the first entry itself and returns an object that yields the rest. Searches and watches keep
 * only the path and look the folder up again on each call, so they may outlast the folder but not
 * the MemoryFolders_c they refer to.
 */
#include "memory_folders.h"

#include <algorithm>
#include <cstdio>

// Reads a folder's entries by index, so that entries added during the
// search are found and a folder that vanishes ends it.
class MemorySearch_c final : public FolderSearch_c {
public:
    MemorySearch_c(MemoryFolders_c& folders, std::u16string folder) : folders_(folders), folder_(std::move(folder)) {}
    bool Next(WIN32_FIND_DATAW& found) override {
        const MemoryFolders_c::Folder* f = folders_.Find(folder_);
        if (!f || next_ >= f->entries.size()) return false;
        found = f->entries[next_++];
        return true;
    }

private:
    MemoryFolders_c& folders_;
    std::u16string folder_;
    // Entry 0 has already been returned through Search's `first`.
    size_t next_ = 1;
};

class MemoryWatch_c final : public FolderWatch_c {
public:
    // seen_ is set by Changes(), which reads the two members before it, so it must stay declared
    // after them.
    MemoryWatch_c(MemoryFolders_c& folders, std::u16string folder)
        : folders_(folders), folder_(std::move(folder)), seen_(Changes()) {}
    // Reports a change once: several changes since the last call give a single true, and the next
    // call gives false.
    bool Changed() override {
        if (Changes() == seen_) return false;
        seen_ = Changes();
        return true;
    }
    void Rearm() override { seen_ = Changes(); }

private:
    int Changes() const {
        const MemoryFolders_c::Folder* f = folders_.Find(folder_);
        // A count is never negative, so -1 makes the folder's disappearance a change too.
        return f ? f->changes : -1;
    }
    MemoryFolders_c& folders_;
    std::u16string folder_;
    int seen_;
};

MemoryFolders_c::Folder* MemoryFolders_c::Find(std::u16string_view folder) {
    const auto it = folders_.find(folder);
    return it == folders_.end() ? nullptr : &it->second;
}

void MemoryFolders_c::AddFolder(const std::u16string& folder) { folders_.try_emplace(folder); }

// Makes the folder if needed. The reference returned lasts until the folder's list next grows or
// loses an entry.
WIN32_FIND_DATAW& MemoryFolders_c::Add(const std::u16string& folder, std::u16string_view name, uint64_t size,
                                       DWORD attributes) {
    WIN32_FIND_DATAW& entry = folders_[folder].entries.emplace_back();
    entry = WIN32_FIND_DATAW{};
    entry.dwFileAttributes = attributes;
    // The size is split into two 32-bit halves: 5,000,000,000 becomes high 1 and low 705,032,704.
    entry.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    entry.nFileSizeLow = static_cast<DWORD>(size);
    // Longer names are cut so that the terminator still fits in cFileName.
    const size_t length = std::min(name.size(), static_cast<size_t>(MAX_PATH - 1));
    std::copy_n(name.begin(), length, entry.cFileName);
    entry.cFileName[length] = u'\0';
    return entry;
}

void MemoryFolders_c::AddFiles(const std::u16string& folder, int count) {
    std::vector<WIN32_FIND_DATAW>& entries = folders_[folder].entries;
    entries.reserve(entries.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        char name[32];
        const int length = std::snprintf(name, sizeof name, "f%03d.txt", i);
        Add(folder, std::u16string(name, name + length), 1);
    }
}

bool MemoryFolders_c::Erase(const std::u16string& folder, std::u16string_view name) {
    Folder* f = Find(folder);
    if (!f) return false;
    const auto it = std::find_if(f->entries.begin(), f->entries.end(),
                                 [&](const WIN32_FIND_DATAW& e) { return std::u16string_view(e.cFileName) == name; });
    if (it == f->entries.end()) return false;
    f->entries.erase(it);
    return true;
}

void MemoryFolders_c::RemoveFolder(const std::u16string& folder) { folders_.erase(folder); }

void MemoryFolders_c::RefuseSearch(const std::u16string& folder) { folders_[folder].searchable = false; }

// The only place that raises the counter: Add and Erase go unseen by watches.
void MemoryFolders_c::Change(const std::u16string& folder) { ++folders_[folder].changes; }

bool MemoryFolders_c::Exists(std::u16string_view folder) { return Find(folder) != nullptr; }

std::unique_ptr<FolderSearch_c> MemoryFolders_c::Search(std::u16string_view folder, WIN32_FIND_DATAW& first) {
    ++searches_;
    const Folder* f = Find(folder);
    // An empty folder has no first entry to return, so it gives null just as a refused search
    // does.
    if (!f || !f->searchable || f->entries.empty()) return nullptr;
    first = f->entries.front();
    return std::make_unique<MemorySearch_c>(*this, std::u16string(folder));
}

std::unique_ptr<FolderWatch_c> MemoryFolders_c::Watch(std::u16string_view folder) {
    if (!Find(folder)) return nullptr;
    return std::make_unique<MemoryWatch_c>(*this, std::u16string(folder));
}
