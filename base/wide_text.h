// UTF-16 text as the settings reader and the name filters read it: the
// device's wide-character classes and lower-casing under names that say what
// the readers ask, number conversions with the C library's rules, and
// decoding of text files saved as UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wide {

bool IsSpace(char16_t c);
bool IsDigit(char16_t c);
// A letter: upper case, lower case or other alphabetic.
bool IsAlpha(char16_t c);
char16_t ToLower(char16_t c);

// Lower-cases `text` unit by unit into a new string.
std::u16string LowerCopy(std::u16string_view text);

// Number conversions with the C library's rules: a base-16 conversion to the
// device's 32-bit long (saturating like strtol) and a decimal conversion to
// double. Both read as much as fits and ignore the rest.
int32_t ParseHexLong(std::u16string_view text);
double ParseDouble(std::u16string_view text);

// Conversions of a token's value to the settings' integer widths: fraction
// truncated toward zero, saturating at the limits (not-a-number gives 0).
int32_t DoubleToInt32(double value);
// Wraps modulo 2^32 like a signed-to-unsigned conversion, so -1 is 0xFFFFFFFF.
uint32_t DoubleToUint32(double value);

}  // namespace wide

// Text files as a person editing them on Linux saves them are UTF-8, with or
// without a byte-order mark. Decodes strict UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF) into UTF-16. False, with `out` unspecified, at the first byte
// that is not part of a valid sequence.
bool DecodeUtf8(std::span<const unsigned char> bytes, std::u16string& out);
