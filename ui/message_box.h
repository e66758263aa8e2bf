// The program's message boxes, built from the templates 5069 (Ok), 5070
// (Ok, Cancel) and 5071 (Yes, No) with a header line in the bold dialog
// font and the text below it.
#pragma once

#include <platform/types.h>

#include <string_view>

// Shows the box modally, owned by `owner`, and returns the id of the button
// that closed it (IDOK, IDCANCEL, IDYES or IDNO), or the dialog system's
// failure value (-1) when the template cannot be loaded. Escape in the
// Yes/No box answers No.
INT_PTR ShowMessageBox(HWND owner, std::u16string_view header, std::u16string_view text, int templateId);
