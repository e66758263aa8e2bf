/*
 * Decodes a small text file into UTF-16 units and cuts it into tokens with one unit of lookahead.
 * Open chooses the file, LoadFile reads it and OpenBytes settles the encoding; each NextToken then
 * skips blanks, picks a scanner by the lookahead and leaves the text in token_. A scanner that
 * succeeds stops with look_ on the first unit it did not use, where the next call starts.
 * TokenText is a view of the shared buffer, so its text lasts only until the next token.
 */
#include "settings/tokenizer.h"

#include <platform/kernel.h>

#include <algorithm>
#include <span>
#include <string>

#include "base/device_file.h"
#include "base/safe_file.h"
#include "base/wide_text.h"

namespace {

// Deliberately loose: hex digits, x and signs may stand anywhere, so "0x1F" and "-1.5e+3" are each
// one token, and so is "12abc".
bool IsNumberChar(char16_t c) {
    return wide::IsDigit(c) || c == u'.' || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u'x' ||
           c == u'+' || c == u'-';
}

bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsIdentifierChar(char16_t c) { return wide::IsAlpha(c) || (c >= u'0' && c <= u'9') || c == u'_'; }

bool LoadFile(const std::u16string& path, std::vector<unsigned char>& bytes) {
    DeviceFile_c file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.Valid()) return false;
    DWORD high = 0;
    DWORD low = GetFileSize(file.Get(), &high);
    // INVALID_FILE_SIZE can also be the low half of a real size; only the last error tells the two
    // apart.
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
    if (high != 0 || low > Tokenizer_c::kMaxFileBytes) return false;
    bytes.resize(low);
    DWORD done = 0;
    // ReadFile may deliver less than was asked for. Getting nothing before the expected size is
    // reached counts as a failure.
    while (done < low) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), bytes.data() + done, low - done, &got, nullptr) || got == 0) return false;
        done += got;
    }
    return true;
}

}  // namespace

Tokenizer_c::Tokenizer_c() { Reset(); }

void Tokenizer_c::Reset() {
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<char16_t>().swap(text_);
    pos_ = 0;
    // A blank as the first lookahead makes SkipBlanks read the first real unit, and lets a '#' at
    // the very start open a comment.
    look_ = U' ';
    kind_ = TOKEN_ERROR;
    length_ = 0;
    token_[0] = 0;
}

bool Tokenizer_c::Open(std::u16string_view path) {
    Reset();
    const std::u16string name(path);
    const std::u16string completed = CompletedSavePath(name);
    const bool present = Exists(name);
    found_ = present || Exists(completed);
    std::vector<unsigned char> bytes;
    if (!found_ || !LoadFile(present ? name : completed, bytes)) return false;
    return OpenBytes(bytes.data(), bytes.size());
}

bool Tokenizer_c::OpenBytes(const unsigned char* bytes, size_t size) {
    Reset();
    if (size > kMaxFileBytes) return false;
    const std::span<const unsigned char> all(bytes, size);
    const bool utf8Mark = size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
    const bool utf16Mark = size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    // Without this test an even-sized big-endian file would reach the little-endian branch below
    // and load with the bytes of each unit swapped.
    if (size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return false;  // UTF-16 big-endian
    std::u16string decoded;
    if (utf8Mark) {
        if (!DecodeUtf8(all.subspan(3), decoded)) return false;
        text_.assign(decoded.begin(), decoded.end());
        return true;
    }
    // Zero bytes are valid UTF-8, so they are looked for separately: "A" in UTF-16 without a mark
    // is 41 00 and has to go to the branch below.
    if (!utf16Mark && std::find(all.begin(), all.end(), 0) == all.end() && DecodeUtf8(all, decoded)) {
        text_.assign(decoded.begin(), decoded.end());
        return true;
    }
    if (size % 2 != 0) return false;
    text_.resize(size / 2);
    // Low byte first: 41 04 gives 0x0441. A leading FF FE becomes 0xFEFF and stays in the text,
    // where SkipBlanks passes over it.
    for (size_t i = 0; i < text_.size(); ++i) text_[i] = char16_t(bytes[2 * i] | (unsigned(bytes[2 * i + 1]) << 8));
    return true;
}

void Tokenizer_c::OpenText(std::u16string_view text) {
    Reset();
    text_.assign(text.begin(), text.end());
}

void Tokenizer_c::ReadChar() {
    if (pos_ >= text_.size()) {
        look_ = kEnd;
        return;
    }
    look_ = text_[pos_++];
}

// Appends the lookahead to the token text; false once the token would exceed
// its limit.
bool Tokenizer_c::Store() {
    // At 510 units the terminating zero still fits, at index 510 of the 512.
    if (length_ >= kMaxTokenLength) return false;
    token_[length_++] = char16_t(look_);
    token_[length_] = 0;
    return true;
}

// The line feed that ends a comment is itself white space, so the loop runs on into the next line.
void Tokenizer_c::SkipBlanks() {
    bool comment = false;
    while (look_ != kEnd && (wide::IsSpace(char16_t(look_)) || look_ == 0xFEFF || comment)) {
        ReadChar();
        if (look_ == u'#') comment = true;
        else if (comment && look_ == u'\n') comment = false;
    }
}

TokenKind Tokenizer_c::NextToken() {
    length_ = 0;
    token_[0] = 0;
    SkipBlanks();
    bool ok = true;
    if (look_ == kEnd) {
        kind_ = TOKEN_EOF;
    } else if (wide::IsDigit(char16_t(look_)) || look_ == u'+' || look_ == u'-' || look_ == u'.') {
        kind_ = TOKEN_NUMBER;
        ok = ScanNumber();
    } else if (wide::IsAlpha(char16_t(look_))) {
        kind_ = TOKEN_IDENT;
        ok = ScanIdentifier();
    } else if (look_ == u'"') {
        kind_ = TOKEN_STRING;
        ok = ScanString();
    } else {
        kind_ = TOKEN_PUNCT;
        Store();
        ReadChar();
    }
    // The lookahead is still the unit that did not fit, so another call would go on from the
    // middle of the long token.
    if (!ok) kind_ = TOKEN_ERROR;
    return kind_;
}

bool Tokenizer_c::ScanIdentifier() {
    do {
        if (!Store()) return false;
        ReadChar();
    } while (look_ != kEnd && IsIdentifierChar(char16_t(look_)));
    return true;
}

bool Tokenizer_c::ScanNumber() {
    do {
        if (!Store()) return false;
        ReadChar();
    } while (look_ != kEnd && IsNumberChar(char16_t(look_)));
    return true;
}

bool Tokenizer_c::ScanString() {
    ReadChar();  // the opening quote is not kept
    // A line feed or the end of the text also ends a string, so a missing closing quote affects no
    // more than its own line.
    while (look_ != kEnd && look_ != u'"' && look_ != u'\n') {
        if (!Store()) return false;
        ReadChar();
    }
    if (look_ != kEnd) ReadChar();  // consume the closing quote or line feed
    return true;
}

double Tokenizer_c::TokenNumber() const {
    std::u16string_view text = TokenText();
    // Only a lower-case x directly after the first character selects hexadecimal; "-0x1" goes to
    // ParseDouble.
    if (text.size() >= 2 && text[1] == u'x') return double(wide::ParseHexLong(text));
    return wide::ParseDouble(text);
}

bool WritableAsString(std::u16string_view text) {
    return text.size() <= Tokenizer_c::kMaxTokenLength && text.find_first_of(u"\"\n\r") == std::u16string_view::npos;
}
