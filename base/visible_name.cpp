/*
 * Picks between the name as given and a rewritten copy; the result is a view into one of the two,
 * so it holds only while that string lives unchanged.
 */
#include "base/visible_name.h"

#include <algorithm>

namespace {

constexpr char16_t kStandInBase = 0xF000;  // the device's stand-in for U+0000 + code
constexpr char16_t kOpenBox = 0x2423;

bool IsControl(char16_t c) { return c < 0x20 || c == 0x7F; }
bool IsBlank(char16_t c) { return c == u' ' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B); }

}  // namespace

std::u16string_view VisibleName(std::u16string_view name, std::u16string& storage) {
    const bool control = std::any_of(name.begin(), name.end(), IsControl);
    const bool blanks = !name.empty() && std::all_of(name.begin(), name.end(), IsBlank);
    if (!control && !blanks) return name;
    storage.assign(name);
    for (char16_t& c : storage) {
        // A tab, 0x09, becomes 0xF009. Beside a control character, spaces stay as they are.
        if (IsControl(c)) c = static_cast<char16_t>(kStandInBase + c);
        else if (blanks) c = kOpenBox;
    }
    return storage;
}
