/*
 * Makes the pane font from the settings and measures it for the views. Create selects the font
 * into the measuring context and reads the text height and the widest digit from there.
 * DigitRuleWidth builds on that digit, so it needs a successful Create first. Destroy takes the
 * font out of the context before deleting it.
 */
#include "pane/pane_font.h"

#include "settings/settings_vars.h"

#include <algorithm>

bool PaneFont_c::Create(HDC measureDc) {
    Destroy();
    LOGFONTW description{};
    description.lfHeight = config::font_height;
    description.lfWidth = 0;
    description.lfWeight = config::font_bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = config::font_clear_type ? CLEARTYPE_QUALITY : DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH;
    // At most LF_FACESIZE - 1 characters are copied, so the zeroed structure keeps the name
    // terminated.
    const size_t n = std::min<size_t>(config::font_name.size(), LF_FACESIZE - 1);
    std::copy_n(config::font_name.data(), n, description.lfFaceName);
    font_ = CreateFontIndirectW(&description);
    if (!font_) return false;

    measureDc_ = measureDc;
    SelectObject(measureDc, font_);
    GetTextMetricsW(measureDc, &metrics_);
    textHeight_ = metrics_.tmHeight != 0 ? metrics_.tmHeight : config::font_height;
    ABC digits[10] = {};
    GetCharABCWidthsW(measureDc, u'0', u'9', digits);
    int widest = 0;
    for (int i = 1; i < 10; ++i) {
        // abcB is unsigned while abcA and abcC can be negative; the cast keeps the sum signed, for
        // example -1 + 8 + 1 = 8.
        const auto sum = [&](int k) { return digits[k].abcA + static_cast<int>(digits[k].abcB) + digits[k].abcC; };
        if (sum(i) > sum(widest)) widest = i;
    }
    widestDigit_ = digits[widest];
    return true;
}

void PaneFont_c::Destroy() {
    if (!font_) return;
    // A font still selected cannot be deleted: give the context the stock one.
    if (measureDc_ && GetCurrentObject(measureDc_, OBJ_FONT) == font_)
        SelectObject(measureDc_, GetStockObject(SYSTEM_FONT));
    DeleteObject(font_);
    measureDc_ = nullptr;
    font_ = nullptr;
}

int PaneFont_c::DigitRuleWidth(HDC dc, std::u16string_view text) const {
    const int digit = widestDigit_.abcA + static_cast<int>(widestDigit_.abcB) + widestDigit_.abcC;
    int width = 0;
    for (const char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            // With a widest digit of 7 and a point of 3, "12.5" measures 7 + 7 + 3 + 7 = 24, the
            // same as "88.8".
            width += digit;
            continue;
        }
        ABC abc{};
        GetCharABCWidthsW(dc, c, c, &abc);
        width += abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
    }
    return width;
}
