/*
 * Shortens text by its measured pixel width, dropping characters from the front until "..." and
 * the remaining end fit. SetWindowTextFitted and DrawTextFitted both rely on FitTextAtFront and
 * differ in where width and font come from. The device context must already hold the font the text
 * will be shown in, since every measurement uses it.
 */
#include "base/text_fitting.h"

#include <algorithm>

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

int TextWidth(HDC dc, std::u16string_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

std::u16string FitTextAtFront(HDC dc, std::u16string_view text, int width, bool allowEqual) {
    // An unshortened text may fill the width exactly whatever allowEqual says; the flag governs
    // shortened text only.
    if (TextWidth(dc, text) <= width) return std::u16string(text);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // A first guess from the average character width, then two characters
    // less at a time until it fits.
    const size_t keep =
        metrics.tmAveCharWidth > 0 ? static_cast<size_t>(std::max(width, 0) / metrics.tmAveCharWidth) : 0;
    // Never split a surrogate pair: half a character would show as a box.
    size_t start = text.size() > keep ? text.size() - keep : 0;
    if (start > 0 && IsLowSurrogate(text[start]) && IsHighSurrogate(text[start - 1])) ++start;
    std::u16string out = u"...";
    out += text.substr(start);
    const auto tooWide = [&] {
        const int w = TextWidth(dc, out);
        return allowEqual ? w > width : w >= width;
    };
    // Stops at the bare dots, so a width too small even for them still returns "...".
    while (out.size() > 3 && tooWide()) {
        size_t n = std::min<size_t>(2, out.size() - 3);
        // With n at 2, a high half at index 4 and its low half at 5 would be parted, so n becomes
        // 3.
        if (3 + n < out.size() && IsHighSurrogate(out[3 + n - 1]) && IsLowSurrogate(out[3 + n])) ++n;
        out.erase(3, n);
    }
    return out;
}

void SetWindowTextFitted(HWND window, std::u16string_view text) {
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
    // WM_GETFONT gives null for a window using the system font; the context's own font then stays
    // selected.
    const HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    const std::u16string fitted = FitTextAtFront(dc, text, client.right - client.left, false);
    if (old) SelectObject(dc, old);
    ReleaseDC(window, dc);
    SetWindowTextW(window, fitted.c_str());
}

void DrawTextFitted(HDC dc, const RECT& rect, std::u16string_view text) {
    const std::u16string fitted = FitTextAtFront(dc, text, rect.right - rect.left, true);
    RECT r = rect;
    DrawTextW(dc, fitted.c_str(), static_cast<int>(fitted.size()), &r,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
}
