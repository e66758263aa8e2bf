// What the dialog system keeps for each dialog window, and the calls the
// shell's sheets and full-screen dialogs share with it.
#pragma once

#include "gui/dialog_template.h"

#include <platform/dialogs.h>
#include <platform/gdi.h>

#include <functional>
#include <memory>

namespace gui {

struct DialogState {
    DLGPROC proc = nullptr;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    HFONT font = nullptr;  // owned when ownsFont
    bool ownsFont = false;
    int baseX = 4;  // pixels per 4 horizontal dialog units
    int baseY = 8;  // pixels per 8 vertical dialog units
    HWND lastFocus = nullptr;
    int defaultId = IDOK;
    ~DialogState();
};

// The state of a dialog window, or null for any other window.
std::shared_ptr<DialogState> FindDialog(HWND hwnd);

// Creates a dialog from a parsed template: items, fonts, WM_INITDIALOG.
// Null with the last error set when a class is unknown or creation fails.
HWND CreateDialogFromDef(const DialogDef& def, HWND owner, DLGPROC proc, LPARAM param, bool modal);
// The template registered under a resource name (MAKEINTRESOURCE id).
std::optional<DialogDef> LoadDialogDef(LPCWSTR name);
// Runs the modal loop of a shown dialog until it ends; destroys it.
INT_PTR RunModalDialog(HWND dialog, HWND owner);

// The dialog font for a template's face and point size (screen-scaled).
HFONT CreateDialogFont(WORD pointSize, std::u16string_view face);
// Base units of a font: average character width and height in pixels.
void DialogBaseUnits(HFONT font, int& baseX, int& baseY);

// Dialog units to pixels: v * base / div, rounded half away from zero.
inline int DialogUnitsToPixels(int v, int base, int div) {
    const long long n = static_cast<long long>(v) * base;
    return static_cast<int>(n >= 0 ? (n + div / 2) / div : -((-n + div / 2) / div));
}

// Controls of a dialog in creation (tab) order.
std::vector<HWND> DialogControls(HWND dialog);

}  // namespace gui
