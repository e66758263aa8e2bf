// What tests read back from controls: a window's text and a combo box's
// list, through the public window API only.
#pragma once

#include <platform/api.h>

#include <string>
#include <vector>

namespace karvo_test {

inline std::u16string WindowText(HWND hwnd) {
    WCHAR buffer[512] = {};
    const int n = GetWindowTextW(hwnd, buffer, 512);
    return std::u16string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

inline std::vector<std::u16string> ComboItems(HWND combo) {
    std::vector<std::u16string> out;
    const int n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        WCHAR text[512] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.emplace_back(text);
    }
    return out;
}

}  // namespace karvo_test
