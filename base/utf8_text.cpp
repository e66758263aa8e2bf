#include "base/utf8_text.h"

#include <platform/kernel.h>

#include <climits>

bool DecodeUtf8(std::span<const unsigned char> bytes, std::u16string& out) {
    out.clear();
    if (bytes.empty()) return true;
    if (bytes.size() > INT_MAX) return false;
    const auto text = reinterpret_cast<LPCSTR>(bytes.data());
    const int count = static_cast<int>(bytes.size());
    // UTF-8 never takes fewer bytes than UTF-16 takes units: one pass fits.
    out.resize(bytes.size());
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, count, out.data(), count);
    out.resize(units > 0 ? static_cast<size_t>(units) : 0);
    return units > 0;
}
