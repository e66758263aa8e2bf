/*
 * Turns a mask text into a list of lower-cased masks and tests names against it. Matches has the
 * subclass prepare the name, then MatchesPrepared puts one mask after another to MatchMask until
 * one says yes. Names and masks are both lower-cased beforehand, so matching ignores case. Both
 * subclasses read single characters through MatchMaskElement; only Filter_c adds '*'.
 */
#include "base/name_masks.h"

#include "base/path_helpers.h"
#include "base/wide_text.h"

void BaseFilter_c::SetMasks(std::u16string_view text) {
    masks_.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(u",;", start);
        if (end == std::u16string_view::npos) end = text.size();
        std::u16string_view piece = text.substr(start, end - start);
        if (piece.size() >= kTooLong) break;
        FilterMask mask;
        if (!piece.empty() && piece.front() == u'-') {
            mask.negated = true;
            piece.remove_prefix(1);
        }
        while (!piece.empty() && wide::IsSpace(piece.front())) piece.remove_prefix(1);
        mask.text = wide::LowerCopy(piece);
        masks_.push_back(std::move(mask));
        start = end + 1;
    }
}

bool BaseFilter_c::Matches(std::u16string_view name) const {
    // Tested before PrepareName, so without masks even a name of kTooLong units passes.
    if (masks_.empty()) return true;
    PreparedName prepared;
    if (!PrepareName(name, prepared)) return false;
    return MatchesPrepared(prepared.View());
}

bool BaseFilter_c::MatchesPrepared(std::u16string_view prepared) const {
    if (masks_.empty()) return true;
    for (const FilterMask& mask : masks_) {
        // The masks are alternatives, negated ones too. With "*.txt,-a*", "b.doc" passes through
        // the second mask, while "a.doc" fails both.
        if (MatchMask(prepared, mask.text) != mask.negated) return true;
    }
    return false;
}

bool BaseFilter_c::PrepareLower(std::u16string_view text, PreparedName& out) {
    if (text.size() >= kTooLong) return false;
    for (size_t i = 0; i < text.size(); ++i) out.units[i] = wide::ToLower(text[i]);
    out.length = text.size();
    return true;
}

// Needs `pos` inside the mask. In "[a-c]x" the range spans 5 units, so the caller goes on at 'x';
// "[a-cd]" does not have the range form and is the list 'a', '-', 'c', 'd'.
MaskElement MatchMaskElement(std::u16string_view mask, size_t pos, char16_t c) {
    char16_t m = mask[pos];
    if (m == u'?') return {1, true};
    if (m != u'[') return {1, m == c};
    // "[x-y]": a single range in code-unit order.
    if (pos + 4 < mask.size() && mask[pos + 2] == u'-' && mask[pos + 4] == u']')
        return {5, mask[pos + 1] <= c && c <= mask[pos + 3]};
    size_t close = mask.find(u']', pos + 1);
    if (close == std::u16string_view::npos) return {mask.size() - pos, false};
    std::u16string_view list = mask.substr(pos + 1, close - pos - 1);
    return {close - pos + 1, list.find(c) != std::u16string_view::npos};
}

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
        // The last '*' takes one more character. For "a.b.c" against "*.c", the dot at index 1
        // fits but 'b' is not 'c', so matching restarts at index 2 and succeeds from the dot at 3.
        m = starMask;
        n = ++starName;
    }
    while (m < mask.size() && mask[m] == u'*') ++m;
    // What is left of the mask would still need a character: "ab" passes "ab*" but not "abc".
    return m == mask.size();
}

}  // namespace

bool Filter_c::PrepareName(std::u16string_view name, PreparedName& out) const { return PrepareLower(name, out); }

bool Filter_c::MatchMask(std::u16string_view prepared, std::u16string_view mask) const {
    // An empty mask, such as the middle one of "a,,b", matches every name.
    if (mask.empty()) return true;
    if (prepared.find(u'.') != std::u16string_view::npos) return WildcardMatch(prepared, mask);
    std::array<char16_t, PreparedName::kCapacity + 1> dotted;
    // MatchesPrepared accepts a view of any length, so the room for the added dot is checked here.
    if (prepared.size() >= dotted.size()) return false;
    prepared.copy(dotted.data(), prepared.size());
    dotted[prepared.size()] = u'.';
    return WildcardMatch({dotted.data(), prepared.size() + 1}, mask);
}

bool ExtFilter_c::PrepareName(std::u16string_view name, PreparedName& out) const {
    return PrepareLower(SplitExtension(name).extension, out);
}

// Walks both texts in step without going back. "cpp" passes "c[p-q]?" because the spans 1, 5 and 1
// use up the mask's 7 units; an empty extension passes only an empty mask.
bool ExtFilter_c::MatchMask(std::u16string_view prepared, std::u16string_view mask) const {
    size_t m = 0;
    for (char16_t c : prepared) {
        if (m >= mask.size()) return false;
        MaskElement element = MatchMaskElement(mask, m, c);
        if (!element.matches) return false;
        m += element.span;
    }
    return m == mask.size();
}

namespace {
constexpr uint32_t kFolderAttribute = 0x10;
}

bool SelectedByMask(const Filter_c& filter, const MaskCandidate& entry, bool includeFolders) {
    if (entry.parent) return false;
    if ((entry.attributes & kFolderAttribute) != 0 && !includeFolders) return false;
    return filter.Matches(entry.name);
}
