/*
 * Asks for the name of a bookmark to a given path, then adds it to the recent lists. The caller's
 * stack holds a Session, whose address travels through DialogBoxParamW into the window's user
 * data; the dialog procedure leaves the name there before closing. The Session refers to the
 * caller's path without copying it, which works because the dialog is modal and the call outlasts
 * it.
 */
#include "dialogs/add_bookmark_dialog.h"

#include "base/text_fitting.h"
#include "resources/bookmark_templates.h"
#include "ui/dialog_drag.h"
#include "ui/dialog_fonts.h"
#include "ui/open_help.h"
#include "ui/text_input_dialog.h"

#include <platform/api.h>

namespace {

struct Session {
    std::u16string_view path;
    std::u16string name;
};

Session* SessionOf(HWND dialog) { return reinterpret_cast<Session*>(GetWindowLongPtrW(dialog, DWL_USER)); }

void OnInit(HWND dialog, const Session& s) {
    SetBoldDialogFont(dialog, kBookmarkTitleId);
    SetWindowTextFitted(GetDlgItem(dialog, kBookmarkPathId), s.path);
    // Limits typing only, not the name set on the next line; ReadName cuts a longer one.
    SendDlgItemMessageW(dialog, kBookmarkNameId, EM_LIMITTEXT, kBookmarkNameLimit, 0);
    SetDlgItemTextW(dialog, kBookmarkNameId, ProposedBookmarkName(s.path).c_str());
}

std::u16string ReadName(HWND dialog) {
    WCHAR buffer[kBookmarkNameLimit + 1] = {};
    const UINT n = GetDlgItemTextW(dialog, kBookmarkNameId, buffer, kBookmarkNameLimit + 1);
    return std::u16string(buffer, n);
}

INT_PTR AddBookmarkProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWL_USER, lParam);
        OnInit(dialog, *reinterpret_cast<Session*>(lParam));
        return TRUE;
    }
    Session* s = SessionOf(dialog);
    // Messages that arrive before WM_INITDIALOG find no session yet.
    if (!s) return FALSE;
    switch (message) {
        case WM_HELP: OpenHelp(help_anchor::kBookmarks); return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id != IDOK && id != IDCANCEL) return FALSE;
            // Must be read while the edit control still exists. It is read on Cancel too, but the
            // caller then ignores it.
            s->name = ReadName(dialog);
            EndTextInputDialog(dialog, id);
            return TRUE;
        }
        default: return DialogDragHandler(dialog, message, wParam, lParam) ? TRUE : FALSE;
    }
}

}  // namespace

// Returns the last part of the path: "\Storage Card\Projects\" gives "Projects". The result is
// empty for the root "\" and for a path without a backslash before its last part.
std::u16string ProposedBookmarkName(std::u16string_view path) {
    if (path.size() < 2) return {};
    const size_t end = path.back() == u'\\' ? path.size() - 1 : path.size();
    const size_t slash = path.rfind(u'\\', end - 1);
    if (slash == std::u16string_view::npos || slash + 1 > end) return {};
    return std::u16string(path.substr(slash + 1, end - slash - 1));
}

bool AddBookmarkDialog(HWND owner, std::u16string_view path, RecentLists_c& lists) {
    Session s{path, {}};
    const INT_PTR result = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kAddBookmarkDialog), owner, &AddBookmarkProc,
                                           reinterpret_cast<LPARAM>(&s));
    if (result != IDOK) return false;
    const size_t before = lists.BookmarkCount();
    lists.AddBookmark(s.name, path);
    // True only if the list grew; a call that leaves the count unchanged reports false, like
    // Cancel.
    return lists.BookmarkCount() != before;
}
