/*
 * Decodes the single mask element at a position, which the caller keeps inside the mask and then
 * advances by the returned span.
 */
#include "base/filter_char_class.h"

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
    // The span counts both brackets: "[abc]" at 0 has close at 4 and spans 5.
    return {close - pos + 1, list.find(c) != std::u16string_view::npos};
}
