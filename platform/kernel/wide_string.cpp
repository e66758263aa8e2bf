// UTF-16 string functions of the C library.
#include <platform/wide.h>

size_t wcslen(const char16_t* s) {
    const char16_t* p = s;
    while (*p) ++p;
    return static_cast<size_t>(p - s);
}

// The count is tested before the unit is read, so nothing at or beyond s[max] is touched and the
// text needs no terminator within that range.
size_t wcsnlen(const char16_t* s, size_t max) {
    size_t n = 0;
    while (n < max && s[n]) ++n;
    return n;
}

char16_t* wcscpy(char16_t* dst, const char16_t* src) {
    char16_t* d = dst;
    while ((*d++ = *src++) != 0) {}
    return dst;
}

// Fills exactly n units: with n = 4, "ab" becomes a, b, 0, 0, while "abcd" leaves dst without a
// terminator.
char16_t* wcsncpy(char16_t* dst, const char16_t* src, size_t n) {
    size_t i = 0;
    for (; i < n && src[i]; ++i) dst[i] = src[i];
    for (; i < n; ++i) dst[i] = 0;
    return dst;
}

char16_t* wcscat(char16_t* dst, const char16_t* src) {
    wcscpy(dst + wcslen(dst), src);
    return dst;
}

char16_t* wcsncat(char16_t* dst, const char16_t* src, size_t n) {
    char16_t* d = dst + wcslen(dst);
    size_t i = 0;
    for (; i < n && src[i]; ++i) d[i] = src[i];
    // Written even when n cut the source short, so dst needs room for its old text, up to n units
    // and this one.
    d[i] = 0;
    return dst;
}

// The largest size_t serves as "no limit"; the comparison ends at a difference or at the common
// terminator.
int wcscmp(const char16_t* a, const char16_t* b) { return wcsncmp(a, b, static_cast<size_t>(-1)); }

int wcsncmp(const char16_t* a, const char16_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        // Reached only when both units are equal, so one test covers both strings. A shorter
        // string has already lost above: its 0 is less than the other's next unit.
        if (a[i] == 0) return 0;
    }
    return 0;
}

int _wcsicmp(const char16_t* a, const char16_t* b) { return _wcsnicmp(a, b, static_cast<size_t>(-1)); }

int _wcsnicmp(const char16_t* a, const char16_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // The order is that of the lower-case forms: "_" sorts before "Z" here (0x5F against 0x7A)
        // but after it in wcscmp.
        const char16_t x = towlower(a[i]);
        const char16_t y = towlower(b[i]);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
    return 0;
}

const char16_t* wcschr(const char16_t* s, char16_t c) {
    for (;; ++s) {
        // The match is tested before the terminator, so searching for 0 finds the end of the
        // string.
        if (*s == c) return s;
        if (*s == 0) return nullptr;
    }
}
// The cast selects the const overload; without it this function would call itself forever.
char16_t* wcschr(char16_t* s, char16_t c) { return const_cast<char16_t*>(wcschr(static_cast<const char16_t*>(s), c)); }

const char16_t* wcsrchr(const char16_t* s, char16_t c) {
    const char16_t* found = nullptr;
    for (;; ++s) {
        if (*s == c) found = s;
        if (*s == 0) return found;
    }
}
char16_t* wcsrchr(char16_t* s, char16_t c) {
    return const_cast<char16_t*>(wcsrchr(static_cast<const char16_t*>(s), c));
}

const char16_t* wcsstr(const char16_t* s, const char16_t* find) {
    if (*find == 0) return s;
    const size_t n = wcslen(find);
    for (; *s; ++s) {
        // Comparing stops at the terminator of s, so a tail shorter than the searched text is not
        // read past its end.
        if (*s == *find && wcsncmp(s, find, n) == 0) return s;
    }
    return nullptr;
}
char16_t* wcsstr(char16_t* s, const char16_t* find) {
    return const_cast<char16_t*>(wcsstr(static_cast<const char16_t*>(s), find));
}

char16_t* _wcslwr(char16_t* s) {
    for (char16_t* p = s; *p; ++p) *p = towlower(*p);
    return s;
}

char16_t* _wcsupr(char16_t* s) {
    for (char16_t* p = s; *p; ++p) *p = towupper(*p);
    return s;
}
