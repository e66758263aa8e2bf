// Basic types of the device API, with the handheld's names and widths.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using INT = int32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using DWORD64 = uint64_t;
using CHAR = char;
using WCHAR = char16_t;
using TCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPTSTR = WCHAR*;
using LPCTSTR = const WCHAR*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPDWORD = DWORD*;
using PDWORD = DWORD*;
using LPBYTE = BYTE*;
using LPLONG = LONG*;
using UINT_PTR = uintptr_t;
using INT_PTR = intptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using ATOM = WORD;
using COLORREF = DWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles: kernel objects are untyped; window-system objects get distinct
// opaque types so that they cannot be mixed up by accident.
using HANDLE = void*;
// All bits set, not null, so a plain null test does not catch a failure reported with this value.
// FindFirstFlashCard, for one, returns it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

// Each use declares a struct that is never defined and a pointer to it. Passing an HWND where an
// HMENU is wanted then fails to compile, and no handle can be dereferenced by mistake.
#define KRV_DECLARE_HANDLE(name) \
    struct name##__;             \
    using name = name##__*
KRV_DECLARE_HANDLE(HWND);
KRV_DECLARE_HANDLE(HINSTANCE);
KRV_DECLARE_HANDLE(HMENU);
KRV_DECLARE_HANDLE(HDC);
KRV_DECLARE_HANDLE(HGDIOBJ);
KRV_DECLARE_HANDLE(HICON);
KRV_DECLARE_HANDLE(HCURSOR);
KRV_DECLARE_HANDLE(HIMAGELIST);
KRV_DECLARE_HANDLE(HRSRC);
KRV_DECLARE_HANDLE(HKEY);
#undef KRV_DECLARE_HANDLE
using HMODULE = HINSTANCE;
// GDI objects share one handle space; the specific names are aliases so that
// SelectObject and DeleteObject take any of them.
using HBITMAP = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HPEN = HGDIOBJ;
using HFONT = HGDIOBJ;
using HRGN = HGDIOBJ;

#define MAX_PATH 260

// Two 32-bit halves need only 4-byte alignment. For arithmetic, copy them into a ULARGE_INTEGER
// instead of casting the pointer to a 64-bit type, which may need stricter alignment.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// The halves overlay QuadPart correctly only on a little-endian host, because LowPart comes first
// in memory: 0x100000002 reads as HighPart 1 and LowPart 2. HighPart is signed since it carries
// the sign of the whole.
union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};

union ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    ULONGLONG QuadPart;
};
using PULARGE_INTEGER = ULARGE_INTEGER*;

// Geometry: value types with the handheld's layout. A rectangle includes its
// left and top edges and excludes its right and bottom edges.
struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

constexpr bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
// Compares edges, not areas: {0,0,0,0} and {5,5,5,5} are both empty yet unequal.
constexpr bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Both arguments are cut to a byte first, so excess bits of lo cannot spill into hi:
// MAKEWORD(0x34, 0x12) is 0x1234.
#define MAKEWORD(lo, hi) static_cast<WORD>((static_cast<BYTE>(lo)) | (static_cast<WORD>(static_cast<BYTE>(hi)) << 8))
// hi is widened to DWORD before the shift to keep the shift unsigned. The result is signed, so a
// hi of 0x8000 or more makes it negative.
#define MAKELONG(lo, hi) static_cast<LONG>((static_cast<WORD>(lo)) | (static_cast<DWORD>(static_cast<WORD>(hi)) << 16))
#define LOWORD(l) static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff)
#define HIWORD(l) static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff)
#define LOBYTE(w) static_cast<BYTE>(static_cast<DWORD_PTR>(w) & 0xff)
#define HIBYTE(w) static_cast<BYTE>((static_cast<DWORD_PTR>(w) >> 8) & 0xff)
// The DWORD step stops sign extension where WPARAM has 64 bits: MAKEWPARAM(0, 0x8000) stays
// 0x80000000 and the upper half stays zero.
#define MAKEWPARAM(lo, hi) static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)))
// For the same reason MAKELPARAM(-1, -1) is 0xFFFFFFFF on a 64-bit host, which does not compare
// equal to -1.
#define MAKELPARAM(lo, hi) static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)))
#define MAKELRESULT(lo, hi) static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(lo, hi)))
// Coordinates in a message are signed 16-bit halves.
#define GET_X_LPARAM(lp) static_cast<int>(static_cast<SHORT>(LOWORD(lp)))
// The cast to SHORT restores the sign: -5 travels as 0xFFFB and would otherwise come back as
// 65531.
#define GET_Y_LPARAM(lp) static_cast<int>(static_cast<SHORT>(HIWORD(lp)))
// Red sits in the lowest byte, so RGB(0x12, 0x34, 0x56) is 0x563412, the reverse of the usual web
// notation.
#define RGB(r, g, b)                                                                               \
    static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<DWORD>(static_cast<BYTE>(g)) << 8) | \
                          (static_cast<DWORD>(static_cast<BYTE>(b)) << 16))
#define GetRValue(c) LOBYTE(c)
#define GetGValue(c) LOBYTE(static_cast<DWORD>(c) >> 8)
#define GetBValue(c) LOBYTE(static_cast<DWORD>(c) >> 16)
// Carries a 16-bit number in a pointer's value. The result must not be dereferenced, so code that
// accepts names or numbers tests IS_INTRESOURCE first.
#define MAKEINTRESOURCEW(i) reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i)))
#define MAKEINTRESOURCE(i) MAKEINTRESOURCEW(i)
// True for pointer values up to 0xFFFF, which includes null.
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
