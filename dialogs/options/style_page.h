// The "Style" page: the pane font (face, height, bold, ClearType) previewed
// at once, the colour scheme with its own "Apply" to try one, and the
// cursor's look. Cancel restores the font and the scheme as they were when
// the page opened.
#pragma once

#include "dialogs/options/options_page.h"

#include <string>
#include <vector>

class StylePage_c : public OptionsPage_c {
public:
    explicit StylePage_c(OptionsOwner_c& owner) : OptionsPage_c(owner) {}

    // What the page remembers between openings of the sheet (one for the
    // program).
    struct State {
        std::u16string fontName;
        int fontHeight = 0;
        bool fontBold = false;
        bool fontClearType = false;
        std::u16string colourScheme;
        // False until the controls are filled, and again after Apply or Cancel.
        bool initialised = false;
        // The font families found on opening, in the device's order.
        std::vector<LOGFONTW> families;
    };

private:
    void Show() override;
    void Apply() override;
    void Revert() override;
    void OnCommand(int id, int code, HWND control) override;
    bool OnPaint() override;

    void FillFontList();
    void FillSchemeList();
    // The font controls into the settings, and the pane font made again.
    void ApplyFont();
    // The scheme list's choice applied when it differs from the current one.
    void ApplySchemeChoice();
};
