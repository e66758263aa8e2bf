#include "fileops/find/text_searcher.h"

#include "fileops/find/byte_pair_filter.h"

#include <platform/wide.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kMaxText = 255;
constexpr char32_t kInvalid = 0xFFFFFFFF;

uint16_t UnitAt(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool IsSpaceUnit(char16_t u) { return ::iswctype(u, _SPACE) != 0; }
bool IsSpaceChar(char32_t c) { return c <= 0xFFFF && IsSpaceUnit(static_cast<char16_t>(c)); }

// One strictly valid UTF-8 character at `s` (no overlong forms, no
// surrogates); kInvalid when the bytes are not one. `length` gets its size.
char32_t DecodeUtf8(const uint8_t* s, size_t available, size_t& length) {
    if (available == 0) return kInvalid;
    const uint8_t b = s[0];
    if (b < 0x80) {
        length = 1;
        return b;
    }
    size_t need;
    char32_t c;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 3;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 4;
        c = b & 0x07;
    } else {
        return kInvalid;
    }
    if (available < need) return kInvalid;
    for (size_t k = 1; k < need; ++k) {
        if ((s[k] & 0xC0) != 0x80) return kInvalid;
        c = (c << 6) | (s[k] & 0x3F);
    }
    if ((need == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (need == 4 && (c < 0x10000 || c > 0x10FFFF)))
        return kInvalid;
    length = need;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

uint8_t LeadByte(char32_t c) {
    std::string bytes;
    AppendUtf8(bytes, c);
    return static_cast<uint8_t>(bytes[0]);
}

// The characters of a UTF-16 text; false when it holds a lone surrogate.
bool CodePoints(std::u16string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            out.push_back(0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            return false;
        } else {
            out.push_back(u);
        }
    }
    return true;
}

}  // namespace

void TextSearcher::Build(std::u16string_view text, bool caseSensitive, bool wholeWord) {
    caseSensitive_ = caseSensitive;
    wholeWord_ = wholeWord;
    text = text.substr(0, std::min(text.size(), kMaxText));

    fold_.clear();
    if (!caseSensitive_) {
        fold_.resize(0x10000);
        for (size_t u = 0; u < fold_.size(); ++u) fold_[u] = ::towlower(static_cast<char16_t>(u));
    }

    pattern16_.clear();
    for (char16_t u : text) pattern16_.push_back(Fold(u));
    const size_t n = pattern16_.size();
    bytes16_.clear();
    for (char16_t u : pattern16_) {
        bytes16_.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes16_.push_back(static_cast<uint8_t>(u >> 8));
    }
    skip16_.clear();
    minUnit_ = maxUnit_ = 0;
    if (n > 0) {
        minUnit_ = *std::min_element(pattern16_.begin(), pattern16_.end());
        maxUnit_ = *std::max_element(pattern16_.begin(), pattern16_.end());
        skip16_.assign(size_t(maxUnit_ - minUnit_) + 1, static_cast<uint16_t>(n + 1));
        for (size_t i = 0; i < n; ++i) skip16_[pattern16_[i] - minUnit_] = static_cast<uint16_t>(n - i);
    }

    if (n > 0) {
        // Low bytes, and the high bytes of units beyond ASCII.
        pair16_ =
            RarestPair(bytes16_.data(), bytes16_.size(), [this](size_t i) { return i % 2 == 0 || bytes16_[i] != 0; });
        if (n == 1 && pair16_.distance == 0) pair16_ = BytePair{bytes16_[0], bytes16_[1], 0, 1};
    }

    // UTF-8: the same characters; an empty text is left to the UTF-16 search,
    // whose rules already decide it for every file.
    std::vector<char32_t> chars;
    utf8_ = n > 0 && CodePoints(pattern16_, chars);
    bytes8_.clear();
    folded8_.clear();
    firstByte_.fill(false);
    maxLength8_ = 0;
    if (!utf8_) return;
    for (char32_t c : chars) AppendUtf8(bytes8_, c);
    const size_t n8 = bytes8_.size();
    pair8_ = RarestPair(reinterpret_cast<const uint8_t*>(bytes8_.data()), n8, [](size_t) { return true; });
    if (!caseSensitive_) {
        folded8_ = chars;  // already folded unit by unit
        maxLength8_ = 4 * chars.size();
        // Every character that folds to the first one, in any case, marks the
        // bytes a match can start with.
        const char32_t first = folded8_[0];
        if (first > 0xFFFF) {
            firstByte_[LeadByte(first)] = true;
        } else {
            for (char32_t c = 0; c <= 0xFFFF; ++c) {
                if (c >= 0xD800 && c <= 0xDFFF) continue;
                if (fold_[c] == first) firstByte_[LeadByte(c)] = true;
            }
        }
    }
}

size_t TextSearcher::Skip16(char16_t unit) const {
    const char16_t u = Fold(unit);
    if (skip16_.empty() || u < minUnit_ || u > maxUnit_) return pattern16_.size() + 1;
    return skip16_[u - minUnit_];
}

bool TextSearcher::Open(const std::u16string& path) {
    Close();
    FILE* f = ::_wfopen(path.c_str(), u"rb");
    if (!f) return false;
    std::setvbuf(f, nullptr, _IONBF, 0);  // blocks go straight into our buffer
    file_.reset(f);
    if (storage_.empty()) {
        // One page more, so that the blocks land on a page boundary: the host
        // copies into an unaligned buffer markedly slower.
        storage_.assign(kBufferBytes + kPage, 0);
        const auto address = reinterpret_cast<uintptr_t>(storage_.data());
        base_ = storage_.data() + ((kPage - address % kPage) % kPage);
    }
    start_ = kReadAt;
    eof_ = false;
    size_ = 0;
    offset_ = next16_ = next8_ = 0;
    return true;
}

void TextSearcher::Close() { file_.reset(); }

TextScan TextSearcher::ScanBlock() {
    if (!file_) return TextScan::NotFound;
    const size_t got = std::fread(base_ + kReadAt, 1, kBlockBytes, file_.get());
    size_ += got;
    if (got < kBlockBytes) eof_ = true;
    bool found = Scan16();
    if (!found && utf8_) found = caseSensitive_ ? Scan8() : Scan8Folded();
    if (found || eof_) {
        Close();
        return found ? TextScan::Found : TextScan::NotFound;
    }
    KeepTail();
    return TextScan::More;
}

bool TextSearcher::Window16(size_t i) const {
    const uint8_t* w = Data() + i;
    const size_t n = pattern16_.size();
    if (caseSensitive_) {
        if (std::memcmp(w, bytes16_.data(), 2 * n) != 0) return false;
    } else {
        for (size_t k = 0; k < n; ++k)
            if (fold_[UnitAt(w + 2 * k)] != pattern16_[k]) return false;
    }
    if (!wholeWord_) return true;
    // The unit before lies in the buffer unless the window starts the file.
    if (offset_ + i != 0 && !IsSpaceUnit(UnitAt(w - 2))) return false;
    const size_t after = i + 2 * n;
    if (after + 2 > size_) return eof_;  // the window ends the file
    return IsSpaceUnit(UnitAt(Data() + after));
}

// While not at the end of the file, a window is tried only when the unit
// after it is in the buffer too; at the end, the last window that fits is
// tried as well.
bool TextSearcher::Scan16() {
    const size_t span = 2 * pattern16_.size();
    if (caseSensitive_ && span > 0) return Scan16Exact();
    const uint8_t* b = Data();
    size_t i = static_cast<size_t>(next16_ - offset_);
    while (i + span + 2 <= size_) {
        if (Window16(i)) return true;
        i += 2 * Skip16(UnitAt(b + i + span));
    }
    if (eof_) return i + span <= size_ && Window16(i);
    next16_ = offset_ + i;
    return false;
}

// Without folding, the byte-pair filter passes over the groups of 64
// positions that cannot hold the pattern; the rest are compared one by one,
// at unit positions only. The same windows are tried as above.
bool TextSearcher::Scan16Exact() {
    const size_t span = 2 * pattern16_.size();
    const uint8_t* b = Data();
    size_t to = 0;  // windows starting below `to` are tried
    if (eof_) {
        if (size_ >= span) to = size_ - span + 1;
    } else if (size_ >= span + 2) {
        to = size_ - span - 1;
    }
    size_t i = static_cast<size_t>(next16_ - offset_);
    while (i < to) {
        uint64_t candidates = 0;
        const size_t group = NextBytePairGroup(b + pair16_.offset, i, to, pair16_, candidates);
        if (group >= to) break;
        // Unit positions only: every other bit, by the group's parity.
        candidates &= ((offset_ + group) & 1) ? 0xAAAAAAAAAAAAAAAAull : 0x5555555555555555ull;
        const size_t end = std::min(group + kBytePairGroup, to);
        for (; candidates; candidates &= candidates - 1) {
            const size_t p = group + static_cast<size_t>(__builtin_ctzll(candidates));
            if (p < end && Window16(p)) return true;
        }
        i = end;
    }
    if (eof_) return false;
    i = std::max(i, to);
    if ((offset_ + i) & 1) ++i;
    next16_ = offset_ + i;
    return false;
}

bool TextSearcher::SpaceBefore8(size_t i) const {
    if (offset_ + i == 0) return true;
    const uint8_t* b = Data();
    for (size_t back = 1; back <= 4 && back <= i; ++back) {
        if ((b[i - back] & 0xC0) == 0x80) continue;
        size_t length = 0;
        const char32_t c = DecodeUtf8(b + i - back, back, length);
        return c != kInvalid && length == back && IsSpaceChar(c);
    }
    return false;
}

bool TextSearcher::SpaceAt8(size_t i) const {
    if (i >= size_) return eof_;  // the window ends the file
    size_t length = 0;
    const char32_t c = DecodeUtf8(Data() + i, size_ - i, length);
    return c != kInvalid && IsSpaceChar(c);
}

bool TextSearcher::Window8(size_t i) const {
    if (std::memcmp(Data() + i, bytes8_.data(), bytes8_.size()) != 0) return false;
    return !wholeWord_ || (SpaceBefore8(i) && SpaceAt8(i + bytes8_.size()));
}

// A window needs four bytes after it while the file goes on, so that the
// character after it can be decoded for the whole-word rule.
bool TextSearcher::Scan8() {
    const size_t n8 = bytes8_.size();
    const uint8_t* b = Data();
    size_t to = 0;
    if (eof_) {
        if (size_ >= n8) to = size_ - n8 + 1;
    } else if (size_ >= n8 + 4) {
        to = size_ - n8 - 3;
    }
    size_t i = static_cast<size_t>(next8_ - offset_);
    while (i < to) {
        uint64_t candidates = 0;
        const size_t group = NextBytePairGroup(b + pair8_.offset, i, to, pair8_, candidates);
        if (group >= to) break;
        const size_t end = std::min(group + kBytePairGroup, to);
        for (; candidates; candidates &= candidates - 1) {
            const size_t p = group + static_cast<size_t>(__builtin_ctzll(candidates));
            if (p < end && Window8(p)) return true;
        }
        i = end;
    }
    if (eof_) return false;
    next8_ = offset_ + std::max(i, to);
    return false;
}

bool TextSearcher::Window8Folded(size_t i) const {
    const uint8_t* b = Data();
    size_t at = i;
    for (char32_t want : folded8_) {
        size_t length = 0;
        char32_t c = DecodeUtf8(b + at, size_ - at, length);
        if (c == kInvalid) return false;
        if (c <= 0xFFFF) c = fold_[c];
        if (c != want) return false;
        at += length;
    }
    return !wholeWord_ || (SpaceBefore8(i) && SpaceAt8(at));
}

bool TextSearcher::Scan8Folded() {
    const uint8_t* b = Data();
    size_t i = static_cast<size_t>(next8_ - offset_);
    const size_t end = eof_ ? size_ : (size_ > maxLength8_ + 4 ? size_ - maxLength8_ - 4 : 0);
    for (; i < end; ++i)
        if (firstByte_[b[i]] && Window8Folded(i)) return true;
    if (eof_) return false;
    next8_ = offset_ + i;
    return false;
}

// Moves the bytes the next windows still need to just before where the next
// block is read: from the unit before the next UTF-16 window and from four
// bytes before the next UTF-8 window, whichever comes first.
void TextSearcher::KeepTail() {
    uint64_t keep = next16_ >= 2 ? next16_ - 2 : 0;
    if (utf8_) keep = std::min(keep, next8_ >= 4 ? next8_ - 4 : 0);
    keep = std::clamp<uint64_t>(keep, offset_, offset_ + size_);
    const size_t drop = static_cast<size_t>(keep - offset_);
    const size_t kept = size_ - drop;
    std::memmove(base_ + kReadAt - kept, Data() + drop, kept);
    start_ = kReadAt - kept;
    size_ = kept;
    offset_ = keep;
}
