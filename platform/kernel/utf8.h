// The device's one UTF-8 codec, strict both ways: a stray or missing
// continuation byte, an overlong form, a surrogate and a value above
// U+10FFFF are never taken for text. Host texts (font names, typed text,
// scripts, program arguments) go through it; device names add their
// lossless byte escapes on top of it (see name_codec.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kernel {

// The replacement for what cannot be decoded or encoded, in the lossy forms.
inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the UTF-8 sequence at s[i] into `cp`: its length in bytes, or 0
// when the bytes there are not one.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp);
// Appends the UTF-8 of a Unicode scalar value; a surrogate or a value above
// U+10FFFF appends U+FFFD.
void AppendUtf8(char32_t cp, std::string& out);

// Decodes the code point at s[i], a surrogate pair taken together, into
// `cp`: its length in units, or 0 for a lone surrogate.
size_t DecodeUtf16(std::u16string_view s, size_t i, char32_t& cp);
// Appends a Unicode scalar value as one unit or a surrogate pair.
void AppendUtf16(char32_t cp, std::u16string& out);

// The whole text; false (and `out` empty) when any of it is not UTF-8.
bool Utf8ToUtf16(std::string_view s, std::u16string& out);
// The whole text, with U+FFFD for each byte that is not part of UTF-8.
std::u16string Utf8ToUtf16Lossy(std::string_view s);
// The whole text, with U+FFFD for each lone surrogate.
std::string Utf8FromUtf16(std::u16string_view s);

}  // namespace kernel
