// Looks for a text in a file, one block per call, so that a long scan never
// holds up the window that runs it. Folded UTF-16 search is a quick search
// with a skip table over the pattern's units; the exact searches pass over
// the bytes with a vector byte-pair filter first. The text is found when the file holds it
// as little-endian UTF-16 units or as UTF-8; both searches run over the same
// blocks in one pass. Case folding is towlower unit by unit (character by
// character in UTF-8); a whole word is bounded by white space or the file's
// ends.
#pragma once

#include "fileops/find/byte_pair_filter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TextScan { More, Found, NotFound };

struct TextSearcher {
    static constexpr size_t kBlockBytes = 32768;
    static constexpr size_t kBufferBytes = 65536;

    // Sets the text (at most 255 units are used) and the two rules.
    void Build(std::u16string_view text, bool caseSensitive, bool wholeWord);

    // Opens a device file for a new scan; false when it cannot be read (a
    // folder, a special file, a vanished or unreadable entry).
    bool Open(const std::u16string& path);
    // Reads and searches the next block. Found and NotFound close the file.
    TextScan ScanBlock();
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // The text as searched in UTF-16 (folded unless case-sensitive).
    const std::u16string& Pattern() const { return pattern16_; }
    // The skip of a unit after a window that does not match: the pattern's
    // length plus one for units outside the table, else the table's entry.
    size_t Skip16(char16_t unit) const;

private:
    struct FileCloser {
        void operator()(FILE* f) const { std::fclose(f); }
    };

    char16_t Fold(char16_t u) const { return caseSensitive_ ? u : fold_[u]; }
    bool Scan16();
    bool Scan16Exact();
    bool Scan8();
    bool Scan8Folded();
    bool Window16(size_t i) const;
    bool Window8(size_t i) const;
    bool Window8Folded(size_t i) const;
    bool SpaceBefore8(size_t i) const;
    bool SpaceAt8(size_t i) const;
    void KeepTail();

    bool caseSensitive_ = true;
    bool wholeWord_ = false;

    // UTF-16: the pattern, its little-endian bytes for exact comparison, the
    // skip table over [minUnit_, maxUnit_] and, when folding, towlower of
    // every unit.
    std::u16string pattern16_;
    std::vector<uint8_t> bytes16_;
    char16_t minUnit_ = 0;
    char16_t maxUnit_ = 0;
    std::vector<uint16_t> skip16_;
    std::vector<char16_t> fold_;

    BytePair pair16_;

    // UTF-8: off for an empty text or one with a lone surrogate (UTF-8
    // cannot hold it). Exact search over the pattern's bytes; folded search
    // compares decoded characters at the positions whose byte can start the
    // first character in some letter case.
    bool utf8_ = false;
    std::string bytes8_;
    BytePair pair8_;
    std::vector<char32_t> folded8_;
    std::array<bool, 256> firstByte_{};
    size_t maxLength8_ = 0;

    std::unique_ptr<FILE, FileCloser> file_;
    bool eof_ = false;
    // The buffer holds the kept tail of earlier blocks, ending at kReadAt,
    // and the new block read at kReadAt (page-aligned); size_ bytes from
    // start_. offset_ is the file position of the first of them, next16_ and
    // next8_ the file positions of the next windows of the two searches.
    static constexpr size_t kPage = 4096;
    static constexpr size_t kReadAt = 4096;  // room for the longest tail
    const uint8_t* Data() const { return base_ + start_; }
    std::vector<uint8_t> storage_;
    uint8_t* base_ = nullptr;
    size_t start_ = kReadAt;
    size_t size_ = 0;
    uint64_t offset_ = 0;
    uint64_t next16_ = 0;
    uint64_t next8_ = 0;
};
