// Splits one of the program's UTF-16 text files into tokens: identifiers,
// numbers, quoted strings and single punctuation characters, skipping white
// space, byte-order marks and '#' comments. The whole file is held in memory
// while it is read; token texts go into a fixed buffer, so reading allocates
// nothing per token.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

enum TokenKind : int {
    TOKEN_ERROR = 0,  // a token was too long
    TOKEN_EOF = 1,
    TOKEN_PUNCT = 2,
    TOKEN_NUMBER = 3,
    TOKEN_STRING = 4,
    TOKEN_IDENT = 5,
};

class Tokenizer_c {
public:
    static constexpr size_t kMaxFileBytes = 102400;
    static constexpr size_t kMaxTokenLength = 510;

    Tokenizer_c();

    // Loads the file at `path`. When the file is missing but a completed save
    // of it (see safe_file.h) lies beside it, that one is read instead.
    // False, with nothing loaded, when the file cannot be opened or read, is
    // larger than kMaxFileBytes or is in none of the encodings OpenBytes
    // takes.
    bool Open(std::u16string_view path);
    // Whether the last Open found a file (or its completed save), whether or
    // not it could load it. Reset keeps it.
    bool FileFound() const { return found_; }
    // Loads text already in memory, as Open does after reading the file.
    void OpenText(std::u16string_view text);
    // Loads raw file bytes of at most kMaxFileBytes: UTF-8 when they start
    // with the UTF-8 byte-order mark, or have no UTF-16 one and are valid
    // UTF-8 without a zero byte; otherwise UTF-16 little-endian, which needs
    // an even size. False, with nothing loaded, for anything else.
    bool OpenBytes(const unsigned char* bytes, size_t size);

    TokenKind NextToken();
    TokenKind Kind() const { return kind_; }
    std::u16string_view TokenText() const { return {token_.data(), length_}; }
    double TokenNumber() const;
    bool IsPunct(char16_t c) const { return kind_ == TOKEN_PUNCT && length_ == 1 && token_[0] == c; }

    void Reset();

private:
    // The lookahead at the end of the text: no code unit a file can hold.
    static constexpr char32_t kEnd = 0x110000;

    void ReadChar();
    bool Store();
    void SkipBlanks();
    bool ScanIdentifier();
    bool ScanNumber();
    bool ScanString();

    std::vector<char16_t> text_;
    bool found_ = false;
    size_t pos_ = 0;
    char32_t look_ = U' ';
    TokenKind kind_ = TOKEN_ERROR;
    std::array<char16_t, 512> token_{};
    size_t length_ = 0;
};

// Whether a text can be written as a quoted string that reads back unchanged:
// at most 510 units, no double quote or line feed (either ends a string) and
// no carriage return (a line-end conversion would turn it into a line feed).
bool WritableAsString(std::u16string_view text);
