#include "base/utf8_text.h"

#include <platform/kernel.h>

#include <climits>

bool DecodeUtf8(std::span<const unsigned char> bytes, std::u16string& out) {
    out.clear();
    if (bytes.empty()) return true;
    if (bytes.size() > INT_MAX) return false;
    const auto text = reinterpret_cast<LPCSTR>(bytes.data());
    const int count = static_cast<int>(bytes.size());
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, count, nullptr, 0);
    if (units <= 0) return false;
    out.resize(static_cast<size_t>(units));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, count, out.data(), units) == units;
}
