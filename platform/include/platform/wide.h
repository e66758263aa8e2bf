// UTF-16 versions of the C library's wide-character functions.
//
// They are overloads on char16_t, so they never clash with the host's
// wchar_t functions of the same names.
#pragma once

#include <platform/types.h>

#include <cstdarg>
#include <cstddef>
#include <cstdio>
// The standard library's own wide-character names must be declared first:
// its `using ::wcstol;` and the like would otherwise take these overloads into
// namespace std as well, and make std's uses of them ambiguous.
#include <cwchar>
#include <cwctype>
#include <string>

// ---- Character classes -----------------------------------------------------
// Class bits for iswctype, with the handheld's values.
#define _UPPER 0x0001
#define _LOWER 0x0002
#define _DIGIT 0x0004
#define _SPACE 0x0008
#define _PUNCT 0x0010
#define _CONTROL 0x0020
#define _BLANK 0x0040
#define _HEX 0x0080
#define _ALPHA (0x0100 | _UPPER | _LOWER)

// Case mapping covers Latin-1, Latin Extended, Greek, Cyrillic, Armenian and
// the full-width Latin letters; other characters map to themselves.
char16_t towlower(char16_t c);
char16_t towupper(char16_t c);
int iswctype(char16_t c, unsigned short type);
int iswspace(char16_t c);
int iswdigit(char16_t c);
int iswxdigit(char16_t c);
int iswalpha(char16_t c);
int iswalnum(char16_t c);
int iswupper(char16_t c);
int iswlower(char16_t c);
int iswpunct(char16_t c);
int iswcntrl(char16_t c);
int iswprint(char16_t c);

// ---- Strings ---------------------------------------------------------------
size_t wcslen(const char16_t* s);
size_t wcsnlen(const char16_t* s, size_t max);
char16_t* wcscpy(char16_t* dst, const char16_t* src);
char16_t* wcsncpy(char16_t* dst, const char16_t* src, size_t n);
char16_t* wcscat(char16_t* dst, const char16_t* src);
char16_t* wcsncat(char16_t* dst, const char16_t* src, size_t n);
int wcscmp(const char16_t* a, const char16_t* b);
int wcsncmp(const char16_t* a, const char16_t* b, size_t n);
// Case-insensitive: both sides folded with towlower, unit by unit.
int _wcsicmp(const char16_t* a, const char16_t* b);
int _wcsnicmp(const char16_t* a, const char16_t* b, size_t n);
const char16_t* wcschr(const char16_t* s, char16_t c);
char16_t* wcschr(char16_t* s, char16_t c);
const char16_t* wcsrchr(const char16_t* s, char16_t c);
char16_t* wcsrchr(char16_t* s, char16_t c);
const char16_t* wcsstr(const char16_t* s, const char16_t* find);
char16_t* wcsstr(char16_t* s, const char16_t* find);
char16_t* _wcslwr(char16_t* s);
char16_t* _wcsupr(char16_t* s);

// ---- Numbers ---------------------------------------------------------------
// As the C library: leading white space, optional sign, base 0 detects 0x and
// 0 prefixes; out of range saturates. `end` receives the first unused unit.
long wcstol(const char16_t* s, char16_t** end, int base);
unsigned long wcstoul(const char16_t* s, char16_t** end, int base);
long long _wcstoi64(const char16_t* s, char16_t** end, int base);
unsigned long long _wcstoui64(const char16_t* s, char16_t** end, int base);
double wcstod(const char16_t* s, char16_t** end);
int _wtoi(const char16_t* s);
long _wtol(const char16_t* s);
double _wtof(const char16_t* s);

// ---- Formatting --------------------------------------------------------------
// printf-style formatting into UTF-16, with the handheld's meanings: %s and
// %ls take a char16_t string, %hs and %S a char string, %c a char16_t; %d %i
// %u %x %X %o %p %e %f %g, the length prefixes h l ll I64 I32 z, flags
// "-+ 0#", width and precision (also as *), and %%.
//
// The sized forms always terminate the output when size > 0. swprintf and
// vswprintf return the length written, or -1 when the text did not fit (the
// output then holds as much as fits). _snwprintf returns -1 too but, as on
// the handheld, does not terminate a text that exactly fills the buffer.
int swprintf(char16_t* buffer, size_t size, const char16_t* format, ...);
int vswprintf(char16_t* buffer, size_t size, const char16_t* format, va_list args);
int _snwprintf(char16_t* buffer, size_t size, const char16_t* format, ...);
int _vsnwprintf(char16_t* buffer, size_t size, const char16_t* format, va_list args);
// The handheld's unsized form; the array size bounds it.
template <size_t N>
int swprintf(char16_t (&buffer)[N], const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = vswprintf(buffer, N, format, args);
    va_end(args);
    return n;
}
// The window system's formatter: at most 1024 units including the terminator.
int wsprintfW(char16_t* buffer, const char16_t* format, ...);
int wvsprintfW(char16_t* buffer, const char16_t* format, va_list args);

// ---- Files -------------------------------------------------------------------
// Opens a device file with the C library's stream functions. Only reading
// modes ("r", "rb", "rt") are supported; special files fail instead of
// blocking. Returns nullptr and sets the last error on failure.
FILE* _wfopen(const char16_t* path, const char16_t* mode);
