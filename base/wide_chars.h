// Character classes and lower-casing of UTF-16 code units for the settings
// reader and the name filters: the device's wide-character classes, under
// names that say what the readers ask.
#pragma once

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

}  // namespace wide
