/*
 * Appends narrow text and numbers to one growing UTF-16 string, and each call returns the writer
 * itself so that calls can be chained.
 */
#include "base/text_writer.h"

TextWriter_c& TextWriter_c::Ascii(std::string_view text) {
    for (char c : text) text_.push_back(char16_t(static_cast<unsigned char>(c)));
    return *this;
}

TextWriter_c& TextWriter_c::Int(int32_t value) {
    // Widened before the sign is dropped, since 2147483648 does not fit in 32 bits.
    int64_t v = value;
    if (v < 0) {
        text_.push_back(u'-');
        v = -v;
    }
    char16_t digits[12];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0) text_.push_back(digits[--n]);
    return *this;
}

TextWriter_c& TextWriter_c::Hex(uint32_t value) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    char16_t digits[8];
    int n = 0;
    // The body runs at least once, so zero gives "0".
    do {
        digits[n++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (n > 0) text_.push_back(digits[--n]);
    return *this;
}
