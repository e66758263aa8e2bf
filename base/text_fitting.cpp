#include "base/text_fitting.h"

#include <algorithm>
#include <vector>

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

int TextWidth(HDC dc, std::u16string_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// A code point that belongs to the character before it: combining marks,
// joiners and variation selectors. Cutting before one would leave a mark
// without its letter, or a letter without its mark.
bool JoinsPrevious(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kRanges[] = {
        {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05C7},   {0x0610, 0x061A},
        {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06ED}, {0x0900, 0x0903},   {0x093A, 0x094F},
        {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},
        {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D}, {0x20D0, 0x20FF},   {0x302A, 0x302F},
        {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0100, 0xE01EF},
    };
    for (const Range& r : kRanges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

// Where a character (with its marks) starts, and the end of the text: the
// places a name may be cut.
std::vector<size_t> CharacterStarts(std::u16string_view text) {
    std::vector<size_t> starts;
    bool afterJoiner = false;
    for (size_t i = 0; i < text.size();) {
        char32_t c = text[i];
        size_t next = i + 1;
        if (IsHighSurrogate(text[i]) && next < text.size() && IsLowSurrogate(text[next])) {
            c = 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[next] - 0xDC00);
            ++next;
        }
        // A zero-width joiner binds the character after it as well.
        if (starts.empty() || (!JoinsPrevious(c) && !afterJoiner)) starts.push_back(i);
        afterJoiner = c == 0x200D;
        i = next;
    }
    starts.push_back(text.size());
    return starts;
}

constexpr std::u16string_view kEllipsis = u"\u2026";

// The largest cut of `body` around the ellipsis, followed by `end`, that
// fits: the start keeps the larger half of the characters kept. Empty when
// not even the ellipsis and `end` fit. The widths of the cuts come from one
// measurement of the body's running widths; only the cut chosen is measured
// whole, in case the font draws the joined text narrower or wider.
std::u16string FitAroundEllipsis(HDC dc, std::u16string_view body, std::u16string_view end, int width) {
    const std::vector<size_t> starts = CharacterStarts(body);
    const size_t characters = starts.size() - 1;
    const auto cut = [&](size_t kept) {
        const size_t head = starts[(kept + 1) / 2];
        const size_t tail = starts[characters - kept / 2];
        std::u16string out(body.substr(0, head));
        out += kEllipsis;
        out += body.substr(tail);
        out += end;
        return out;
    };
    std::vector<int> running(body.size());
    SIZE total{};
    GetTextExtentExPointW(dc, body.data(), static_cast<int>(body.size()), 0, nullptr, running.data(), &total);
    const auto upTo = [&](size_t units) { return units == 0 ? 0 : running[units - 1]; };
    const int fixed = TextWidth(dc, kEllipsis) + TextWidth(dc, end);
    const auto estimate = [&](size_t kept) {
        return upTo(starts[(kept + 1) / 2]) + fixed + total.cx - upTo(starts[characters - kept / 2]);
    };
    // Widths grow with the characters kept: the largest count that fits.
    size_t low = 0, high = characters > 0 ? characters - 1 : 0;
    while (low < high) {
        const size_t mid = low + (high - low + 1) / 2;
        if (estimate(mid) <= width) low = mid;
        else high = mid - 1;
    }
    for (size_t kept = low;; --kept) {
        std::u16string candidate = cut(kept);
        if (TextWidth(dc, candidate) <= width) return candidate;
        if (kept == 0) return {};
    }
}

}  // namespace

std::u16string FitTextInMiddle(HDC dc, std::u16string_view name, int width, bool keepExtension) {
    if (TextWidth(dc, name) <= width) return std::u16string(name);
    if (keepExtension) {
        const size_t dot = name.rfind(u'.');
        if (dot != std::u16string_view::npos && dot > 0 && dot + 1 < name.size()) {
            const std::u16string_view extension = name.substr(dot);
            if (TextWidth(dc, extension) <= width / 2) {
                std::u16string fitted = FitAroundEllipsis(dc, name.substr(0, dot), extension, width);
                if (!fitted.empty()) return fitted;
            }
        }
    }
    std::u16string fitted = FitAroundEllipsis(dc, name, {}, width);
    return fitted.empty() ? std::u16string(kEllipsis) : fitted;
}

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
