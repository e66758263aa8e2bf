// One element of a wildcard mask that matches a single character: '?', a
// character class "[...]" or a literal character.
#pragma once

#include <cstddef>
#include <string_view>

// The element of `mask` starting at `pos`: how many mask units it spans and
// whether it matches `c`. A class is either one range "[x-y]" or a list of
// characters closed by ']'; an empty or unclosed class matches nothing (and
// spans the rest of the mask).
struct MaskElement {
    size_t span;
    bool matches;
};
MaskElement MatchMaskElement(std::u16string_view mask, size_t pos, char16_t c);
