// printf-style formatting into UTF-16 (see wide.h for the conversions).

#include <platform/wide.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

enum class Length { Default, Short, Long, LongLong, Size };

// One parsed conversion. A precision of -1 means none was given, which differs from 0: for the
// value 0, "%d" prints 0 and "%.0d" prints nothing.
struct Spec {
    bool left = false, plus = false, space = false, zero = false, alt = false;
    int width = 0;
    int precision = -1;
    Length length = Length::Default;
    bool narrowString = false;  // h prefix on s/c
};

void Pad(std::u16string& out, size_t n, char16_t c) { out.append(n, c); }

// Pads with spaces only and never cuts a body that is wider than the field. Zero filling has to be
// in `body` already, so the 0 flag has no effect on strings and characters.
void Emit(std::u16string& out, const Spec& spec, std::u16string_view body) {
    const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    if (body.size() >= width) {
        out += body;
    } else if (spec.left) {
        out += body;
        Pad(out, width - body.size(), u' ');
    } else {
        Pad(out, width - body.size(), u' ');
        out += body;
    }
}

// The sign comes separately from the magnitude, so the most negative value can be passed without
// overflow.
void EmitInteger(std::u16string& out, const Spec& spec, unsigned long long magnitude, bool negative, int base,
                 bool upper, bool isSigned) {
    // Digits are produced backwards into a fixed buffer, then laid out as
    // sign, prefix, zeros and digits.
    char16_t digits[72];
    // The longest case, a 64-bit value in octal, needs 22 digits, well within the buffer.
    size_t count = 0;
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    while (magnitude) {
        digits[count++] = static_cast<char16_t>(set[magnitude % static_cast<unsigned>(base)]);
        magnitude /= static_cast<unsigned>(base);
    }
    // The loop above yields no digit for 0. One is added only when no precision was given.
    if (spec.precision < 0 && count == 0) digits[count++] = u'0';
    // Precision is the minimum number of digits: "%.5d" with 42 has two digits and gets three
    // zeros, giving 00042.
    size_t zeros = spec.precision > static_cast<int>(count) ? static_cast<size_t>(spec.precision) - count : 0;
    // The octal # form asks for a leading zero, added only if there is none yet: 8 prints as 010,
    // while 0 stays a single 0.
    if (spec.alt && base == 8 && zeros == 0 && (count == 0 || digits[count - 1] != u'0')) zeros = 1;
    std::u16string prefix;
    if (negative) {
        prefix = u"-";
    } else if (isSigned && spec.plus) {
        prefix = u"+";
    } else if (isSigned && spec.space) {
        prefix = u" ";
    }
    // The value 0 gets no 0x, with or without a precision.
    if (spec.alt && base == 16 && count > 0 && !(count == 1 && digits[0] == u'0')) prefix.append(upper ? u"0X" : u"0x");
    // Zero filling goes between the sign or prefix and the digits: "%06d" with -42 uses three
    // places and gets three zeros, giving -00042. A minus flag or an explicit precision turns it
    // off.
    if (spec.zero && !spec.left && spec.precision < 0 && spec.width > 0) {
        const size_t used = prefix.size() + zeros + count;
        if (used < static_cast<size_t>(spec.width)) zeros += static_cast<size_t>(spec.width) - used;
    }
    std::u16string body = prefix;
    body.append(zeros, u'0');
    for (size_t i = count; i > 0; --i) body.push_back(digits[i - 1]);
    Emit(out, spec, body);
}

// Rebuilds the conversion as a narrow format and leaves the digits to snprintf. Width and
// precision are passed as arguments, so the format needs at most 11 characters including the
// terminator.
void EmitFloat(std::u16string& out, const Spec& spec, char conversion, double value) {
    char format[32];
    char* f = format;
    *f++ = '%';
    if (spec.left) *f++ = '-';
    if (spec.plus) *f++ = '+';
    if (spec.space) *f++ = ' ';
    if (spec.zero) *f++ = '0';
    if (spec.alt) *f++ = '#';
    *f++ = '*';
    *f++ = '.';
    *f++ = '*';
    *f++ = conversion;
    *f = 0;
    char buffer[512];
    // The limits keep the result inside the buffer. The largest double has 309 digits before the
    // point, so with sign, point and 100 decimals "%f" needs 411 characters.
    const int precision = spec.precision < 0 ? 6 : (spec.precision > 100 ? 100 : spec.precision);
    const int width = spec.width > 200 ? 200 : spec.width;
    const int n = std::snprintf(buffer, sizeof buffer, format, width, precision, value);
    if (n < 0) return;
    for (int i = 0; i < n && i < static_cast<int>(sizeof buffer) - 1; ++i)
        out += static_cast<char16_t>(static_cast<unsigned char>(buffer[i]));
}

// Each byte becomes one unit of the same value; nothing is decoded, so a UTF-8 sequence comes out
// as several units. The precision counts bytes.
std::u16string NarrowToWide(const char* s, int precision) {
    std::string_view text(s ? s : "(null)");
    if (precision >= 0 && text.size() > static_cast<size_t>(precision))
        text = text.substr(0, static_cast<size_t>(precision));
    std::u16string out;
    for (const char c : text) out += static_cast<char16_t>(static_cast<unsigned char>(c));
    return out;
}

// Appends to `out` without a length limit; cutting is left to CopyOut. Arguments are read in the
// order width, precision, value, and must match the format because va_arg cannot check their
// types.
void Format(std::u16string& out, const char16_t* format, va_list args) {
    for (const char16_t* p = format; *p; ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        ++p;
        if (*p == u'%') {
            out += u'%';
            continue;
        }
        Spec spec;
        // Flags may come in any order and repeat. A zero here is a flag, not a digit of the width:
        // "%08d" sets zero and then reads width 8.
        for (;; ++p) {
            if (*p == u'-') spec.left = true;
            else if (*p == u'+') spec.plus = true;
            else if (*p == u' ') spec.space = true;
            else if (*p == u'0') spec.zero = true;
            else if (*p == u'#') spec.alt = true;
            else break;
        }
        if (*p == u'*') {
            spec.width = va_arg(args, int);
            // A negative width argument means left alignment in a field of its absolute value.
            if (spec.width < 0) spec.left = true, spec.width = -spec.width;
            ++p;
        } else {
            while (*p >= u'0' && *p <= u'9') spec.width = spec.width * 10 + (*p++ - u'0');
        }
        if (*p == u'.') {
            ++p;
            // A point without digits means precision 0.
            spec.precision = 0;
            if (*p == u'*') {
                spec.precision = va_arg(args, int);
                // A negative precision argument counts as none given.
                if (spec.precision < 0) spec.precision = -1;
                ++p;
            } else {
                while (*p >= u'0' && *p <= u'9') spec.precision = spec.precision * 10 + (*p++ - u'0');
            }
        }
        // Prefixes are read until something else turns up, so "ll" is built from two single steps.
        // I64 and I32 must be tested before the lone I, which would otherwise take the letter and
        // leave the digits to be read as the conversion.
        for (;;) {
            if (*p == u'h') {
                spec.length = Length::Short, spec.narrowString = true, ++p;
            } else if (*p == u'l') {
                spec.length = spec.length == Length::Long ? Length::LongLong : Length::Long;
                ++p;
            } else if (*p == u'I' && p[1] == u'6' && p[2] == u'4') {
                spec.length = Length::LongLong, p += 3;
            } else if (*p == u'I' && p[1] == u'3' && p[2] == u'2') {
                spec.length = Length::Default, p += 3;
            } else if (*p == u'z' || *p == u'I' || *p == u't' || *p == u'j') {
                spec.length = *p == u'j' ? Length::LongLong : Length::Size;
                ++p;
            } else if (*p == u'L' || *p == u'w') {
                // Skipped without effect; %s and %c already take wide arguments by default.
                ++p;
            } else {
                break;
            }
        }
        const char16_t conversion = *p;
        switch (conversion) {
            case u'd':
            case u'i': {
                long long v;
                switch (spec.length) {
                    case Length::LongLong: v = va_arg(args, long long); break;
                    case Length::Long: v = va_arg(args, long); break;
                    case Length::Size: v = va_arg(args, intptr_t); break;
                    // A short arrives promoted to int, so the cast cuts it back: "%hd" with 65537
                    // prints 1.
                    case Length::Short: v = static_cast<short>(va_arg(args, int)); break;
                    default: v = va_arg(args, int); break;
                }
                // Negating the smallest value directly would overflow. Adding 1 first avoids that:
                // -5 becomes -4, then 4, then 5.
                const unsigned long long m =
                    v < 0 ? static_cast<unsigned long long>(-(v + 1)) + 1 : static_cast<unsigned long long>(v);
                EmitInteger(out, spec, m, v < 0, 10, false, true);
                break;
            }
            case u'u':
            case u'x':
            case u'X':
            case u'o': {
                unsigned long long v;
                switch (spec.length) {
                    case Length::LongLong: v = va_arg(args, unsigned long long); break;
                    case Length::Long: v = va_arg(args, unsigned long); break;
                    case Length::Size: v = va_arg(args, uintptr_t); break;
                    case Length::Short: v = static_cast<unsigned short>(va_arg(args, unsigned)); break;
                    default: v = va_arg(args, unsigned); break;
                }
                const int base = conversion == u'u' ? 10 : conversion == u'o' ? 8 : 16;
                EmitInteger(out, spec, v, false, base, conversion == u'X', false);
                break;
            }
            case u'p': {
                // The copy lets the precision be forced to the pointer's full digit count, 16 with
                // 8-byte pointers. This also disables the 0 flag.
                Spec hex = spec;
                hex.precision = static_cast<int>(sizeof(void*) * 2);
                EmitInteger(out, hex, reinterpret_cast<uintptr_t>(va_arg(args, void*)), false, 16, true, false);
                break;
            }
            case u'f':
            case u'F':
            case u'e':
            case u'E':
            case u'g':
            case u'G':
            case u'a':
            case u'A': EmitFloat(out, spec, static_cast<char>(conversion), va_arg(args, double)); break;
            case u'c':
            case u'C': {
                const int v = va_arg(args, int);
                // Without a prefix, %c and %s are wide here, while %C and %S are narrow.
                const bool narrow = spec.narrowString || conversion == u'C';
                const char16_t c =
                    narrow ? static_cast<char16_t>(static_cast<unsigned char>(v)) : static_cast<char16_t>(v);
                Emit(out, spec, std::u16string_view(&c, 1));
                break;
            }
            case u's':
            case u'S': {
                const bool narrow = spec.narrowString || conversion == u'S';
                // An l prefix wins over the capital letter, so "%lS" reads a wide string.
                if (narrow && spec.length != Length::Long) {
                    Emit(out, spec, NarrowToWide(va_arg(args, const char*), spec.precision));
                } else {
                    const char16_t* s = va_arg(args, const char16_t*);
                    if (!s) s = u"(null)";
                    // With a precision, at most that many units are examined, so the string then
                    // needs no terminator within them.
                    const size_t n = spec.precision >= 0 ? wcsnlen(s, static_cast<size_t>(spec.precision)) : wcslen(s);
                    Emit(out, spec, std::u16string_view(s, n));
                }
                break;
            }
            case u'n':
                (void)va_arg(args, int*);  // never written: a known attack vector
                break;
            // The format ended inside a conversion. Returning here keeps the loop's increment from
            // stepping past the terminator.
            case 0: return;
            // An unknown conversion prints only its own letter and takes no argument.
            default: out += conversion; break;
        }
    }
}

// Copies at most size - 1 units and terminates; -1 when it was cut.
int CopyOut(const std::u16string& text, char16_t* buffer, size_t size, bool terminateWhenFull) {
    if (!buffer || size == 0) return -1;
    // Strictly less, so that the terminator still fits.
    if (text.size() < size) {
        text.copy(buffer, text.size());
        buffer[text.size()] = 0;
        return static_cast<int>(text.size());
    }
    // The text fills the buffer exactly. With size 3 and abc, _snwprintf stores all three units
    // without a terminator and returns 3, whereas swprintf stores ab, terminates and returns -1.
    if (text.size() == size && !terminateWhenFull) {
        text.copy(buffer, size);
        return static_cast<int>(size);
    }
    text.copy(buffer, size - 1);
    buffer[size - 1] = 0;
    return -1;
}

}  // namespace

int vswprintf(char16_t* buffer, size_t size, const char16_t* format, va_list args) {
    std::u16string text;
    Format(text, format, args);
    return CopyOut(text, buffer, size, true);
}

int swprintf(char16_t* buffer, size_t size, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = vswprintf(buffer, size, format, args);
    va_end(args);
    return n;
}

// Callers must not count on a terminator when the result equals size.
int _vsnwprintf(char16_t* buffer, size_t size, const char16_t* format, va_list args) {
    std::u16string text;
    Format(text, format, args);
    return CopyOut(text, buffer, size, false);
}

int _snwprintf(char16_t* buffer, size_t size, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = _vsnwprintf(buffer, size, format, args);
    va_end(args);
    return n;
}

int wvsprintfW(char16_t* buffer, const char16_t* format, va_list args) {
    // The caller's buffer must have room for 1024 units, since its real size is not known here.
    const int n = vswprintf(buffer, 1024, format, args);
    // Cut text is reported as the 1023 units stored before the terminator, not as an error.
    return n < 0 ? 1023 : n;
}

int wsprintfW(char16_t* buffer, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = wvsprintfW(buffer, format, args);
    va_end(args);
    return n;
}
