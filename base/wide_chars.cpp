#include "base/wide_chars.h"

#include <platform/wide.h>

namespace wide {

// ASCII is answered here, as the device's classes answer it, because the
// files are mostly ASCII and these run once per character read.

bool IsSpace(char16_t c) {
    if (c < 0x80) return c == u' ' || (c >= 0x09 && c <= 0x0D);
    return ::iswspace(c) != 0;
}

bool IsDigit(char16_t c) {
    if (c < 0x80) return c >= u'0' && c <= u'9';
    return ::iswdigit(c) != 0;
}

bool IsAlpha(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    return ::iswalpha(c) != 0;  // the alphabetic class includes upper and lower case
}

char16_t ToLower(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? char16_t(c + 0x20) : c;
    return ::towlower(c);
}

std::u16string LowerCopy(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = ToLower(c);
    return out;
}

}  // namespace wide
