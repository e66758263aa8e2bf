/*
 * Converts between UTF-8 and UTF-16 one code point at a time. The two decoders return how much
 * they consumed, or 0 for malformed input and at the end of the text, and write the code point
 * only on success. The whole-text functions loop over them and hand each code point to the
 * appender of the other encoding. They differ in what a 0 means: the strict one gives up with
 * empty output, while the lossy ones emit the replacement character and go on.
 */
#include "kernel/utf8.h"

namespace kernel {

namespace {

bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

}  // namespace

size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    if (i >= s.size()) return 0;
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len = 0;
    char32_t min = 0;
    char32_t value = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, value = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, value = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, value = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // i is below s.size() here, so the subtraction cannot wrap, and the loop below never reads
    // past the end.
    if (len > s.size() - i) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (value < min || value > 0x10FFFF || IsSurrogate(value)) return 0;
    cp = value;
    return len;
}

void AppendUtf8(char32_t cp, std::string& out) {
    if (cp > 0x10FFFF || IsSurrogate(cp)) cp = kReplacementChar;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t DecodeUtf16(std::u16string_view s, size_t i, char32_t& cp) {
    if (i >= s.size()) return 0;
    const char16_t u = s[i];
    if (!IsSurrogate(u)) {
        cp = u;
        return 1;
    }
    if (u >= 0xDC00 || i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return 0;
    // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00);
    return 2;
}

void AppendUtf16(char32_t cp, std::u16string& out) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

bool Utf8ToUtf16(std::string_view s, std::u16string& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const size_t len = DecodeUtf8(s, i, cp);
        if (len == 0) {
            out.clear();
            return false;
        }
        AppendUtf16(cp, out);
        i += len;
    }
    return true;
}

std::u16string Utf8ToUtf16Lossy(std::string_view s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        char32_t cp = kReplacementChar;
        const size_t len = DecodeUtf8(s, i, cp);
        AppendUtf16(len ? cp : kReplacementChar, out);
        // Skipping a single byte lets decoding resume at the next valid start. A cut E2 82 at the
        // end therefore gives two replacement characters.
        i += len ? len : 1;
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = kReplacementChar;
        const size_t len = DecodeUtf16(s, i, cp);
        AppendUtf8(len ? cp : kReplacementChar, out);
        i += len ? len : 1;
    }
    return out;
}

}  // namespace kernel
