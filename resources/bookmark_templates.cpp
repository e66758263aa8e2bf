#include "resources/bookmark_templates.h"

#include <platform/api.h>
#include <platform/resource_registry.h>

#include <vector>

namespace {

using platform::DialogTemplateBuilder;

// 148 x 66 dialog units, "Tahoma" 8: the title, the folder on one line, the
// name field, and "OK" and "Cancel" centred on the bottom line. The hidden
// "SIPPREF" control raises the input panel while the field has the focus.
std::vector<BYTE> AddBookmarkTemplate() {
    constexpr short kWidth = 148, kHeight = 66;
    constexpr short kMargin = 4, kInner = kWidth - 2 * kMargin;
    constexpr short kButtonWidth = 46, kButtonHeight = 14, kGap = 8, kButtonTop = 48;
    constexpr short kFirstButton = (kWidth - 2 * kButtonWidth - kGap) / 2;
    DialogTemplateBuilder b(WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_CENTER, 0, 0, kWidth, kHeight, u"");
    b.Font(8, u"Tahoma");
    b.Item(u"SIPPREF", 0xFFFF, u"", WS_DISABLED, -10, -10, 5, 5);
    b.Item(DialogTemplateBuilder::kStatic, kBookmarkTitleId, u"Add a bookmark for:", WS_VISIBLE | SS_LEFT, kMargin, 3,
           kInner, 10);
    b.Item(DialogTemplateBuilder::kStatic, kBookmarkPathId, u"", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, kMargin, 15,
           kInner, 10);
    b.Item(DialogTemplateBuilder::kEdit, kBookmarkNameId, u"", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
           kMargin, 28, kInner, 13);
    b.Item(DialogTemplateBuilder::kButton, IDOK, u"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, kFirstButton,
           kButtonTop, kButtonWidth, kButtonHeight);
    b.Item(DialogTemplateBuilder::kButton, IDCANCEL, u"Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
           kFirstButton + kButtonWidth + kGap, kButtonTop, kButtonWidth, kButtonHeight);
    return b.Bytes();
}

// A full-screen dialog (the shell sizes it): the title, the list, and the
// three buttons in a row at the bottom edge, where the dialog keeps them.
std::vector<BYTE> EditBookmarksTemplate() {
    constexpr short kWidth = 160, kHeight = 180;
    constexpr short kButtonWidth = 44, kButtonHeight = 14, kGap = 6, kButtonTop = kHeight - kButtonHeight - 3;
    DialogTemplateBuilder b(WS_POPUP | DS_MODALFRAME, 0, 0, kWidth, kHeight, u"Bookmarks");
    b.Font(8, u"Tahoma");
    b.Item(DialogTemplateBuilder::kStatic, kBookmarkTitleId, u"Bookmarks:", WS_VISIBLE | SS_LEFT, 3, 3, kWidth - 6, 10);
    b.Item(WC_LISTVIEW, kBookmarkListId, u"",
           WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS |
               LVS_NOSORTHEADER,
           1, 15, kWidth - 2, kButtonTop - 18);
    short x = 3;
    for (const auto& [id, text] : {std::pair{kBookmarkUpId, u"Up"}, std::pair{kBookmarkDownId, u"Down"},
                                   std::pair{kBookmarkDeleteId, u"Delete"}}) {
        b.Item(DialogTemplateBuilder::kButton, static_cast<WORD>(id), text, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x,
               kButtonTop, kButtonWidth, kButtonHeight);
        x = static_cast<short>(x + kButtonWidth + kGap);
    }
    return b.Bytes();
}

}  // namespace

void RegisterBookmarkDialogs() {
    // The registry keeps views of the data, so the blocks live for the program.
    static const std::vector<BYTE> add = AddBookmarkTemplate();
    static const std::vector<BYTE> edit = EditBookmarksTemplate();
    platform::RegisterResource(RT_DIALOG, kAddBookmarkDialog, add);
    platform::RegisterResource(RT_DIALOG, kEditBookmarksDialog, edit);
}
