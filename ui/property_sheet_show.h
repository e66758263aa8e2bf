// Property sheets the handheld's way: maximized, with the "Ok"/"Cancel" menu
// bar, the task bar shown in full-screen mode, and each page's help
// notification opening the help at the page's section.
#pragma once

#include <platform/api.h>

#include <span>
#include <string_view>

struct SheetPage {
    int templateId = 0;
    LPCWSTR title = nullptr;
    DLGPROC proc = nullptr;
    LPARAM param = 0;
};

// Shows the sheet modally over `owner` (the main window), starting on page
// `startPage`, titled `caption` (the task bar shows it while the sheet is
// open); returns what the sheet returns (1 after OK, 0 after Cancel, -1 on
// failure).
INT_PTR ShowPropertySheet(HWND owner, std::span<const SheetPage> pages, UINT startPage = 0, LPCWSTR caption = nullptr);

// For a page's procedure: true (and the help opened) when the message is the
// sheet's help notification.
bool AnswerSheetHelp(UINT message, LPARAM lParam, std::u16string_view anchor);
