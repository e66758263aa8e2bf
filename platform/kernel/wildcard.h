// File name patterns as the handheld's folder search matches them.
#pragma once

#include <string_view>

namespace kernel {

bool HasWildcards(std::u16string_view pattern);
// True when `pattern` matches everything ("*" or "*.*").
bool MatchesEverything(std::u16string_view pattern);
// Case-insensitive; "*" matches any run (also empty), "?" one character. A
// final ".*" also matches names without an extension, and a final "." matches
// names without a dot.
bool MatchName(std::u16string_view pattern, std::u16string_view name);

}  // namespace kernel
