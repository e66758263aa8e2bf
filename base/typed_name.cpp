/*
 * Cuts the text at either separator and refuses it at the first bad component, after dropping at
 * most one separator from each end.
 */
#include "base/typed_name.h"

namespace {

bool Separator(char16_t c) { return c == u'\\' || c == u'/'; }

bool ComponentIsValid(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    if (name.back() == u'.' || name.back() == u' ') return false;
    for (char16_t c : name) {
        if (c < 0x20 || std::u16string_view(u":*?\"<>|").find(c) != std::u16string_view::npos) return false;
    }
    return true;
}

}  // namespace

bool TypedPathIsValid(std::u16string_view text) {
    if (!text.empty() && Separator(text.front())) text.remove_prefix(1);
    if (!text.empty() && Separator(text.back())) text.remove_suffix(1);
    // The empty text and a lone separator both end here and are accepted.
    if (text.empty()) return true;
    size_t start = 0;
    // Runs one past the end so that the last component is checked too; "a//b" fails on the empty
    // piece between its separators.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !Separator(text[i])) continue;
        if (!ComponentIsValid(text.substr(start, i - start))) return false;
        start = i + 1;
    }
    return true;
}
