// The entries a pane lists: one file or folder's record, the array a
// listing keeps them in, and the set of them a file operation works on.
#pragma once

#include <platform/api.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

struct ColourGroup;

enum : DWORD {
    ENTRY_PARENT = 1,        // the parent-folder entry ".."
    ENTRY_MARKED = 2,        // marked by the user
    ENTRY_STORAGE_CARD = 4,  // a storage card's folder, shown in the root
};

// One listed file or folder: the device's find-data record as the folder
// search returns it, followed by what the program keeps about the entry.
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

// A growable, contiguous array of entry records. It grows with realloc, which
// for large blocks remaps pages instead of copying them, so a listing of
// 100,000 entries never holds two copies of itself while it grows, and it
// gives back what a large listing no longer needs.
class EntryArray_c {
public:
    static_assert(std::is_trivially_copyable_v<FileEntry>, "records are moved as bytes");

    EntryArray_c() = default;
    ~EntryArray_c() { std::free(data_); }
    EntryArray_c(const EntryArray_c&) = delete;
    EntryArray_c& operator=(const EntryArray_c&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }
    FileEntry& operator[](size_t i) { return data_[i]; }
    const FileEntry& operator[](size_t i) const { return data_[i]; }
    FileEntry* begin() { return data_; }
    FileEntry* end() { return data_ + size_; }
    const FileEntry* begin() const { return data_; }
    const FileEntry* end() const { return data_ + size_; }
    std::span<FileEntry> Span() { return {data_, size_}; }

    void clear() { size_ = 0; }
    void swap(EntryArray_c& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }
    void reserve(size_t n) {
        if (n > capacity_) Reallocate(n);
    }
    // A new record at the end, with the program's fields at their defaults.
    FileEntry& emplace_back() {
        if (size_ == capacity_) Reallocate(capacity_ < 16 ? 16 : capacity_ * 2);
        return *::new (static_cast<void*>(data_ + size_++)) FileEntry{};
    }
    void push_back(const FileEntry& entry) { emplace_back() = entry; }
    void pop_back() { --size_; }
    // Gives back the capacity beyond `keep` records (never below `keep`).
    void ShrinkTo(size_t keep) {
        if (keep < size_) keep = size_;
        if (keep < capacity_) Reallocate(keep);
    }

private:
    void Reallocate(size_t n) {
        void* grown = std::realloc(data_, (n ? n : 1) * sizeof(FileEntry));
        if (!grown) throw std::bad_alloc();
        data_ = static_cast<FileEntry*>(grown);
        capacity_ = n;
    }

    FileEntry* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// What a file operation works on: the source folder, the size of the
// marked entries, and the entries themselves (the marked ones in list order,
// or else the one under the cursor). The references point into the pane's
// entry list and stay valid until the pane reads its folder again.
struct TargetSet {
    std::u16string path;
    uint64_t markedSize = 0;
    std::vector<std::reference_wrapper<const FileEntry>> entries;
};
