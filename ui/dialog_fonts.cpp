/*
 * Keeps two shared font handles in one static record, where null means not made. The getters
 * create the fonts on demand, and creation deletes the old pair first, so handles handed out
 * earlier must no longer be in use by then.
 */
#include "ui/dialog_fonts.h"

#include "base/device_queries.h"
#include "base/path_helpers.h"

#include <platform/api.h>

namespace {

struct Fonts {
    HFONT bold = nullptr;
    HFONT normal = nullptr;
};

Fonts& TheFonts() {
    static Fonts fonts;
    return fonts;
}

HFONT MakeFont(LONG weight) {
    LOGFONTW lf{};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
    // A positive height is the cell height; width 0 lets the font mapper pick one to match.
    lf.lfHeight = IsHighResolution() ? 26 : 13;
    lf.lfWidth = 0;
    lf.lfWeight = weight;
    return CreateFontIndirectW(&lf);
}

}  // namespace

bool CreateDialogFonts() {
    DeleteDialogFonts();
    Fonts& f = TheFonts();
    f.bold = MakeFont(FW_BOLD);
    f.normal = MakeFont(FW_NORMAL);
    return f.bold && f.normal;
}

void DeleteDialogFonts() {
    Fonts& f = TheFonts();
    if (f.bold) DeleteObject(f.bold);
    if (f.normal) DeleteObject(f.normal);
    f = {};
}

HFONT BoldDialogFont() {
    if (!TheFonts().bold) CreateDialogFonts();
    return TheFonts().bold;
}

HFONT NormalDialogFont() {
    if (!TheFonts().normal) CreateDialogFonts();
    return TheFonts().normal;
}

void SetBoldDialogFont(HWND dialog, int controlId) {
    SendDlgItemMessageW(dialog, controlId, WM_SETFONT, reinterpret_cast<WPARAM>(BoldDialogFont()), TRUE);
}
