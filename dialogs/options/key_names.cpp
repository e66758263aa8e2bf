#include "dialogs/options/key_names.h"

#include <platform/api.h>

#include <string>

namespace {

std::u16string Decimal(int32_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// The application buttons: the keys the key-capture box takes from the shell.
constexpr int32_t kFirstButton = VK_APP1;
constexpr int32_t kLastButton = 0xCF;

}  // namespace

std::u16string KeyName(int32_t code) {
    switch (code) {
        case VK_UP: return u"Up";
        case VK_DOWN: return u"Down";
        case VK_LEFT: return u"Left";
        case VK_RIGHT: return u"Right";
        case VK_RETURN: return u"Action";
        default: break;
    }
    if (code >= kFirstButton && code <= kLastButton) return u"Button " + Decimal(code - kFirstButton + 1);
    return code > 0 ? Decimal(code) : std::u16string();
}
