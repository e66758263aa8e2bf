/*
 * Lets the masks see only the extension and walks mask and extension together, one mask element
 * per character.
 */
#include "base/ext_filter.h"

#include "base/filter_char_class.h"
#include "base/path_helpers.h"

bool ExtFilter_c::PrepareName(std::u16string_view name, PreparedName& out) const {
    return PrepareLower(SplitExtension(name).extension, out);
}

bool ExtFilter_c::MatchMask(std::u16string_view prepared, std::u16string_view mask) const {
    size_t m = 0;
    for (char16_t c : prepared) {
        if (m >= mask.size()) return false;
        MaskElement element = MatchMaskElement(mask, m, c);
        if (!element.matches) return false;
        m += element.span;
    }
    // Mask units left over mean the extension was too short: "tx" against "txt" ends with m at 2.
    return m == mask.size();
}
