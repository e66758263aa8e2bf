// MultiByteToWideChar for the one code page the device speaks besides
// UTF-16: UTF-8, through the kernel's strict codec.
#include <platform/kernel.h>

#include <cstring>
#include <string>
#include <string_view>

#include "kernel/utf8.h"

// Converts UTF-8 bytes into the caller's UTF-16 buffer, or only counts the units when wideCount is
// 0. The whole text is converted first, so a buffer that is too small is left unwritten. Each
// failure returns 0 with its reason in the last error.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int count, LPWSTR wide, int wideCount) {
    if (codePage != CP_UTF8 || text == nullptr || count < -1 || count == 0 || wideCount < 0 ||
        (wideCount > 0 && wide == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With count -1 the terminator is converted too: "abc" gives 4 bytes, not 3.
    const std::string_view bytes(text, count == -1 ? std::strlen(text) + 1 : static_cast<size_t>(count));
    std::u16string units;
    if ((flags & MB_ERR_INVALID_CHARS) != 0) {
        if (!kernel::Utf8ToUtf16(bytes, units)) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
    } else {
        units = kernel::Utf8ToUtf16Lossy(bytes);
    }
    if (wideCount == 0) return static_cast<int>(units.size());
    if (units.size() > static_cast<size_t>(wideCount)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(wide, units.data(), units.size() * sizeof(char16_t));
    return static_cast<int>(units.size());
}
