/*
 * Turns mask text into a list of lower-cased masks and tests names against it. Matches has the
 * subclass prepare the name once through PrepareName, then MatchesPrepared offers that text to
 * MatchMask, mask by mask, until one says yes. Both sides must be lower-cased beforehand, since
 * the comparison itself does not fold case.
 */
#include "base/base_filter.h"

#include "base/wide_chars.h"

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
        // Empty pieces are stored too: "a,,b" gives three masks, while "a," gives one because the
        // loop ends at the text's end.
        masks_.push_back(std::move(mask));
        start = end + 1;
    }
}

bool BaseFilter_c::Matches(std::u16string_view name) const {
    if (masks_.empty()) return true;
    PreparedName prepared;
    if (!PrepareName(name, prepared)) return false;
    return MatchesPrepared(prepared.View());
}

bool BaseFilter_c::MatchesPrepared(std::u16string_view prepared) const {
    if (masks_.empty()) return true;
    for (const FilterMask& mask : masks_) {
        // The flags differ exactly when the mask says yes: "-*.txt" passes "a.doc" because false
        // != true.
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
