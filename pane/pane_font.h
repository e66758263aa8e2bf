// The font of both panes, made from the font settings, with the metrics the
// views measure by: the text height and the widths of the widest digit.
#pragma once

#include <platform/api.h>

#include <string_view>

class PaneFont_c {
public:
    PaneFont_c() = default;
    ~PaneFont_c() { Destroy(); }
    PaneFont_c(const PaneFont_c&) = delete;
    PaneFont_c& operator=(const PaneFont_c&) = delete;

    // Makes the font from "font_name", "font_height", "font_bold" and
    // "font_clear_type" and measures it in `measureDc`, which keeps the font
    // selected until Destroy. False when the font cannot be made.
    bool Create(HDC measureDc);
    void Destroy();

    HFONT Handle() const { return font_; }
    const TEXTMETRICW& Metrics() const { return metrics_; }
    // The text height TH that every band and view uses.
    int TextHeight() const { return textHeight_; }
    const ABC& WidestDigit() const { return widestDigit_; }
    // Width of a text where every decimal digit counts as the widest one;
    // sizes the detail columns from sample texts.
    int DigitRuleWidth(HDC dc, std::u16string_view text) const;

private:
    HFONT font_ = nullptr;
    HDC measureDc_ = nullptr;
    TEXTMETRICW metrics_{};
    int textHeight_ = 0;
    ABC widestDigit_{};
};
