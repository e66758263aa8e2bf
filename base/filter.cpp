#include "base/filter.h"

#include <array>

#include "base/filter_char_class.h"

namespace {

// Wildcard match of the whole `name` against the whole `mask`. Every element
// other than '*' matches exactly one character, so retrying from the last
// '*' only is enough: the result equals trying every occurrence in turn, in
// time proportional to name length times mask length.
bool WildcardMatch(std::u16string_view name, std::u16string_view mask) {
    size_t n = 0, m = 0;
    size_t starMask = std::u16string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            starMask = ++m;
            starName = n;
            continue;
        }
        if (m < mask.size()) {
            MaskElement element = MatchMaskElement(mask, m, name[n]);
            if (element.matches) {
                m += element.span;
                ++n;
                continue;
            }
        }
        if (starMask == std::u16string_view::npos) return false;
        m = starMask;
        n = ++starName;
    }
    while (m < mask.size() && mask[m] == u'*') ++m;
    return m == mask.size();
}

}  // namespace

bool Filter_c::PrepareName(std::u16string_view name, PreparedName& out) const { return PrepareLower(name, out); }

bool Filter_c::MatchMask(std::u16string_view prepared, std::u16string_view mask) const {
    if (mask.empty()) return true;
    if (prepared.find(u'.') != std::u16string_view::npos) return WildcardMatch(prepared, mask);
    std::array<char16_t, PreparedName::kCapacity + 1> dotted;
    if (prepared.size() >= dotted.size()) return false;
    prepared.copy(dotted.data(), prepared.size());
    dotted[prepared.size()] = u'.';
    return WildcardMatch({dotted.data(), prepared.size() + 1}, mask);
}
