// Text files as a person editing them on Linux saves them: UTF-8, with or
// without a byte-order mark.
#pragma once

#include <span>
#include <string>

// Decodes strict UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF) into UTF-16. False, with `out` unspecified, at the first byte
// that is not part of a valid sequence.
bool DecodeUtf8(std::span<const unsigned char> bytes, std::u16string& out);
