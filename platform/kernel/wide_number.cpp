// UTF-16 number conversions of the C library.
#include <platform/wide.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

// Letters of either case count from 10 to 35. The fallback 99 lies above the largest accepted
// base, 36, so one comparison with the base ends a digit run at punctuation, at the terminator or
// at a digit too big for the base.
int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    return 99;
}

// Parses an unsigned magnitude; `negative` tells whether a minus sign came
// first. Saturates at `limit` and reports it through `overflow`.
unsigned long long ParseMagnitude(const char16_t* s, char16_t** end, int base, bool& negative, unsigned long long limit,
                                  bool& overflow) {
    const char16_t* p = s;
    negative = false;
    overflow = false;
    while (iswspace(*p)) ++p;
    // The pointer moves past either sign, but only one is taken: "+-5" then finds no digits and
    // counts as no number.
    if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
    // The prefix is skipped only when a hex digit follows it. "0xg" therefore parses as the number
    // 0, with the end left at the "x".
    if ((base == 0 || base == 16) && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && DigitValue(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        // The leading zero is not skipped, so it counts as a digit and a plain "0" is still a
        // valid number.
        base = p[0] == u'0' ? 8 : 10;
    }
    if (base < 2 || base > 36) {
        if (end) *end = const_cast<char16_t*>(s);
        return 0;
    }
    const char16_t* digits = p;
    unsigned long long value = 0;
    for (; DigitValue(*p) < base; ++p) {
        const auto d = static_cast<unsigned long long>(DigitValue(*p));
        // Tests value * base + d against the limit without computing it, since the product could
        // wrap. With limit 2147483648, base 10 and value 214748364, a digit 8 passes (2147483640 /
        // 10 = 214748364) and a 9 overflows (2147483639 / 10 = 214748363). The loop runs on after
        // an overflow so that the end still lands behind the last digit.
        if (value > (limit - d) / static_cast<unsigned long long>(base)) overflow = true;
        if (!overflow) value = value * static_cast<unsigned long long>(base) + d;
    }
    // Without digits the end goes back to the very start, before any blanks and sign.
    if (end) *end = const_cast<char16_t*>(p == digits ? s : p);
    return overflow ? limit : value;
}

template <typename T>
T ParseSigned(const char16_t* s, char16_t** end, int base, long long min, long long max) {
    bool negative, overflow;
    const auto limit = static_cast<unsigned long long>(max) + 1;  // magnitude of min
    const unsigned long long m = ParseMagnitude(s, end, base, negative, limit, overflow);
    if (negative) {
        // Has to come before the negation: for the widest type, the magnitude of min does not fit
        // a positive long long.
        if (m >= limit) return static_cast<T>(min);
        return static_cast<T>(-static_cast<long long>(m));
    }
    // Catches a saturated magnitude and also exactly max + 1, which is in range only with a minus
    // sign.
    if (m > static_cast<unsigned long long>(max)) return static_cast<T>(max);
    return static_cast<T>(m);
}

template <typename T>
T ParseUnsigned(const char16_t* s, char16_t** end, int base, unsigned long long max) {
    bool negative, overflow;
    const unsigned long long m = ParseMagnitude(s, end, base, negative, max, overflow);
    if (overflow) return static_cast<T>(max);
    // A minus sign wraps around instead of failing, so "-1" gives the largest value. An overflow
    // has already returned max, whatever the sign.
    return static_cast<T>(negative ? static_cast<T>(0) - static_cast<T>(m) : static_cast<T>(m));
}

}  // namespace

long wcstol(const char16_t* s, char16_t** end, int base) { return ParseSigned<long>(s, end, base, LONG_MIN, LONG_MAX); }

unsigned long wcstoul(const char16_t* s, char16_t** end, int base) {
    return ParseUnsigned<unsigned long>(s, end, base, ULONG_MAX);
}

long long _wcstoi64(const char16_t* s, char16_t** end, int base) {
    return ParseSigned<long long>(s, end, base, LLONG_MIN, LLONG_MAX);
}

unsigned long long _wcstoui64(const char16_t* s, char16_t** end, int base) {
    return ParseUnsigned<unsigned long long>(s, end, base, ULLONG_MAX);
}

double wcstod(const char16_t* s, char16_t** end) {
    // Numbers are ASCII: copy the longest candidate prefix and let strtod
    // (in the "C" locale's syntax) decide how much of it is a number.
    const char16_t* p = s;
    while (iswspace(*p)) ++p;
    std::string ascii;
    const char16_t* q = p;
    // Letters pass so that exponents, hex floats, "inf" and "nan" reach strtod.
    while (*q && *q < 0x80 && (DigitValue(*q) < 36 || *q == u'.' || *q == u'+' || *q == u'-')) {
        ascii += static_cast<char>(*q++);
        if (ascii.size() > 400) break;
    }
    char* stop = nullptr;
    const double value = std::strtod(ascii.c_str(), &stop);
    // Each UTF-16 unit became exactly one char, so strtod's offset is valid in the original string
    // too.
    const size_t used = static_cast<size_t>(stop - ascii.c_str());
    if (end) *end = const_cast<char16_t*>(used == 0 ? s : p + used);
    return value;
}

int _wtoi(const char16_t* s) { return static_cast<int>(ParseSigned<long long>(s, nullptr, 10, INT_MIN, INT_MAX)); }
long _wtol(const char16_t* s) { return wcstol(s, nullptr, 10); }
double _wtof(const char16_t* s) { return wcstod(s, nullptr); }
