// A growable, contiguous array of entry records. It grows with realloc, which
// for large blocks remaps pages instead of copying them, so a listing of
// 100,000 entries never holds two copies of itself while it grows, and it
// gives back what a large listing no longer needs.
#pragma once

#include "pane/file_entry.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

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
