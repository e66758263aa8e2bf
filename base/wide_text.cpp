/*
 * Classifies and lower-cases UTF-16 units, reads numbers from text and decodes UTF-8. The number
 * parsers skip leading blanks with IsSpace, take an optional sign and stop at the first character
 * that does not fit, without reporting where. Text with no digits gives 0. The double conversions
 * are separate steps for callers that need an integer, and nothing is shared between calls.
 */
#include "base/wide_text.h"

#include <platform/kernel.h>
#include <platform/wide.h>

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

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
    // Each unit is replaced in place, so the copy has the same length and its positions match
    // those in `text`.
    std::u16string out(text);
    for (char16_t& c : out) c = ToLower(c);
    return out;
}

namespace {

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

// Reads "0x1F" as 31. In "0xZ" the prefix is not skipped, so the zero is the number and the x ends
// it. "FFFFFFFF" saturates to INT32_MAX and does not become -1.
int32_t ParseHexLong(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // The "0x" prefix counts only when a hexadecimal digit follows it.
    if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        HexValue(text[i + 2]) >= 0)
        i += 2;
    int64_t value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        int digit = HexValue(text[i]);
        if (digit < 0) break;
        if (!overflow) {
            value = value * 16 + digit;
            // The limit is one above INT32_MAX so that "-80000000" stays exact. Once it is passed,
            // the remaining digits are read but no longer added, which keeps the 64-bit value from
            // overflowing.
            if (value > int64_t(INT32_MAX) + 1) overflow = true;
        }
    }
    if (negative) {
        if (overflow || value > int64_t(INT32_MAX) + 1) return INT32_MIN;
        return int32_t(-value);
    }
    if (overflow || value > INT32_MAX) return INT32_MAX;
    return int32_t(value);
}

double ParseDouble(std::u16string_view text) {
    // Decimal only: sign, digits, fraction, exponent. Parsed without the C
    // library's locale, which could change the decimal point.
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    std::array<char, 600> ascii{};
    size_t n = 0;
    // Counts up for integer digits from the first nonzero one and down for zeros between the point
    // and the first nonzero digit; the exponent is added later. "1e400" gives 401 and "0.001e-400"
    // gives -402.
    long scale = 0;  // rough decimal magnitude, to tell overflow from underflow
    bool nonzero = false;
    size_t digits = 0;
    auto put = [&](char c) {
        if (n + 1 < ascii.size()) ascii[n++] = c;
    };
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        if (text[i] != u'0') nonzero = true;
        if (nonzero) ++scale;
        put(char(text[i]));
    }
    if (i < text.size() && text[i] == u'.') {
        put('.');
        for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
            if (!nonzero && text[i] == u'0') --scale;
            if (text[i] != u'0') nonzero = true;
            put(char(text[i]));
        }
    }
    if (digits == 0) return 0.0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) expNegative = text[j++] == u'-';
        // The exponent is passed on only if it has a digit, so "2e" and "2e+" both read as 2.
        if (j < text.size() && text[j] >= u'0' && text[j] <= u'9') {
            put('e');
            if (expNegative) put('-');
            long exponent = 0;
            for (; j < text.size() && text[j] >= u'0' && text[j] <= u'9'; ++j) {
                put(char(text[j]));
                // Stops growing after at most six digits, so a very long exponent cannot overflow
                // a 32-bit long.
                if (exponent < 100000) exponent = exponent * 10 + (text[j] - u'0');
            }
            scale += expNegative ? -exponent : exponent;
        }
    }
    double value = 0.0;
    auto result = std::from_chars(ascii.data(), ascii.data() + n, value, std::chars_format::general);
    // from_chars reports too large and too small with the same error and leaves `value` alone, so
    // the sign of `scale` decides between infinity and zero.
    if (result.ec == std::errc::result_out_of_range) value = (nonzero && scale > 0) ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

int32_t DoubleToInt32(double value) {
    if (std::isnan(value)) return 0;
    // The limits are tested before the cast because converting a double outside the target's range
    // is undefined. -2.7 becomes -2.
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return int32_t(value);
}

uint32_t DoubleToUint32(double value) {
    if (std::isnan(value)) return 0;
    double t = std::trunc(value);
    if (t >= 9223372036854775807.0) return UINT32_MAX;
    if (t <= -9223372036854775808.0) return 0;
    // Goes through int64_t because casting a negative double straight to unsigned is undefined.
    // The second cast keeps the low 32 bits, so 4294967297.0 gives 1.
    return uint32_t(uint64_t(int64_t(t)));
}

}  // namespace wide

bool DecodeUtf8(std::span<const unsigned char> bytes, std::u16string& out) {
    out.clear();
    // An empty file is valid text, but MultiByteToWideChar fails on a count of zero, so it is
    // answered here.
    if (bytes.empty()) return true;
    if (bytes.size() > INT_MAX) return false;
    const auto text = reinterpret_cast<LPCSTR>(bytes.data());
    const int count = static_cast<int>(bytes.size());
    // UTF-8 never takes fewer bytes than UTF-16 takes units: one pass fits.
    out.resize(bytes.size());
    // MB_ERR_INVALID_CHARS makes a malformed sequence fail the whole call instead of being
    // replaced. Nothing here removes a byte-order mark, so one at the start stays in `out` as
    // U+FEFF.
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, count, out.data(), count);
    out.resize(units > 0 ? static_cast<size_t>(units) : 0);
    return units > 0;
}
