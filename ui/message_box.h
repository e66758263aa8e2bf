// The program's message boxes, built from the templates 5069 (Ok), 5070
// (Ok, Cancel) and 5071 (Yes, No) with a header line in the bold dialog
// font and the text below it; and text that wraps in a fixed box.
#pragma once

#include <platform/api.h>
#include <platform/types.h>

#include <string_view>

// Shows the box modally, owned by `owner`, and returns the id of the button
// that closed it (IDOK, IDCANCEL, IDYES or IDNO), or the dialog system's
// failure value (-1) when the template cannot be loaded. Escape in the
// Yes/No box answers No.
INT_PTR ShowMessageBox(HWND owner, std::u16string_view header, std::u16string_view text, int templateId);

// Text in a fixed box that may not fit it on one line (a size with its byte
// count on a narrow screen): the box grows to hold the text wrapped at word
// breaks, and the controls below it move down by as much, so that no line
// is cut and nothing is covered. The box never shrinks: a count that keeps
// rising while it is shown does not make the lines below jump back and forth.
void SetWindowTextWrapped(HWND control, std::u16string_view text);
