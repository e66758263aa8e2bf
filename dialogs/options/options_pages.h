// The Options sheet: six pages ("Style", "Panes", "View", "Misc",
// "Buttons", "Confirmations") over the main window, starting on "Style".
// OK applies every page that was opened, in page order, each page's
// settings redone as one batch; Cancel lets the Style page undo its font
// and colour scheme changes.
#pragma once

#include "ui/property_page.h"

#include <string>
#include <vector>

class DrawingResources_c;

// What the sheet shows over and previews with.
struct OptionsSurroundings {
    HWND mainWindow = nullptr;
    // What the panes draw with: the Style page previews its font and
    // background.
    const DrawingResources_c* paneDrawing = nullptr;
    // The folder that holds one folder per colour scheme.
    std::u16string colourSchemesFolder;
};

// Shows the sheet modally and returns when it closes: 1 after OK, 0 after
// Cancel, -1 when it cannot be shown.
INT_PTR ShowOptionsSheet(const OptionsSurroundings& surroundings);

// The "Style" page: the pane font (face, height, bold, ClearType) previewed
// at once, the colour scheme with its own "Apply" to try one, and the
// cursor's look. Cancel restores the font and the scheme as they were when
// the page opened.
class StylePage_c : public PropertyPage_c {
public:
    explicit StylePage_c(const OptionsSurroundings& surroundings);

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
    // The font controls into the settings.
    void StoreFont();
    // The scheme list's choice stored when it differs from the current one.
    void StoreSchemeChoice();

    const OptionsSurroundings& surroundings_;
};

// The "Panes" page: the layout (automatic, stacked or side by side) and
// each pane's view, sort order and reverse flag.
class PanesPage_c : public PropertyPage_c {
public:
    PanesPage_c();

private:
    void Show() override;
    void Apply() override;
};

// The "View" page: system and hidden files, icons and separate extensions
// for each view, and the icon of the information line.
class ViewPage_c : public PropertyPage_c {
public:
    ViewPage_c();

private:
    void Show() override;
    void Apply() override;
};

// The "Misc" page: the splitter's thickness and the pane slider's size.
class MiscPage_c : public PropertyPage_c {
public:
    MiscPage_c();

private:
    void Show() override;
    void Apply() override;
};

// The "Confirmations" page: which questions the program asks first.
class ConfirmationsPage_c : public PropertyPage_c {
public:
    ConfirmationsPage_c();

private:
    void Show() override;
    void Apply() override;
};
