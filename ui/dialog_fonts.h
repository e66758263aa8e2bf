// The two dialog fonts: bold for dialog headers and titles, normal for
// secondary texts, both from the system font's description at 13 pixels
// (26 on a high-resolution screen).
#pragma once

#include <platform/types.h>

// Makes both fonts anew for the present screen; false when one cannot be made.
bool CreateDialogFonts();
void DeleteDialogFonts();
// The fonts, made on first use when CreateDialogFonts has not run.
HFONT BoldDialogFont();
HFONT NormalDialogFont();
// Puts the bold dialog font on a dialog's control.
void SetBoldDialogFont(HWND dialog, int controlId);
