/*
 * Keeps a two-column list view in step with the caller's bookmarks. EditBookmarksDialog puts a
 * Session on its stack and passes it through the dialog's init parameter into the window's user
 * data, where later messages find it. A row's number doubles as its bookmark's index, so each
 * handler changes the RecentLists_c first and then brings the rows into line with it.
 */
#include "dialogs/edit_bookmarks_dialog.h"

#include "base/text_format.h"
#include "resources/bookmark_templates.h"
#include "resources/dialog_resources.h"
#include "ui/dialog_fonts.h"
#include "ui/dialog_layout.h"
#include "ui/full_screen_dialog.h"
#include "ui/open_help.h"

#include <platform/api.h>

namespace {

// The longest path a row shows; a longer one is shortened at its front.
constexpr size_t kShownPathLimit = 259;

// What the dialog procedure needs between messages. `lists` refers to the caller's object, so
// edits act on it directly.
struct Session {
    RecentLists_c& lists;
    DialogLayout_c layout;
};

// Null until WM_INITDIALOG has stored the pointer, so the procedure tests the result before using
// it.
Session* SessionOf(HWND dialog) { return reinterpret_cast<Session*>(GetWindowLongPtrW(dialog, DWL_USER)); }

HWND List(HWND dialog) { return GetDlgItem(dialog, kBookmarkListId); }

// The search starts before the first row (-1); the result is -1 when nothing is selected.
int SelectedRow(HWND dialog) { return ListView_GetNextItem(List(dialog), -1, LVNI_SELECTED); }

void SetColumnWidths(HWND dialog) {
    ListView_SetColumnWidth(List(dialog), 0, ColumnWidth(0.4));
    ListView_SetColumnWidth(List(dialog), 1, ColumnWidth(0.6));
}

// Rebuilds all rows, which also drops the selection; Move therefore selects again afterwards.
void Fill(HWND dialog, const RecentLists_c& lists) {
    HWND list = List(dialog);
    ListView_DeleteAllItems(list);
    for (size_t i = 0; i < lists.BookmarkCount(); ++i) {
        const Bookmark& b = lists.BookmarkAt(i);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        // Inserting in bookmark order keeps row i equal to bookmark i, which Move, Delete and
        // OnEndLabelEdit rely on.
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<LPWSTR>(b.name.c_str());
        const int row = ListView_InsertItem(list, &item);
        const std::u16string path = ShortenAtFront(b.path, kShownPathLimit);
        ListView_SetItemText(list, row, 1, path.c_str());
    }
}

void Select(HWND dialog, int row) {
    ListView_SetItemState(List(dialog), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(List(dialog), row, FALSE);
}

// The columns have to exist before Fill, which writes the path into column 1. The layout is placed
// last, once the list and the three buttons are registered with it.
void OnInit(HWND dialog, Session& s) {
    SetUpFullScreenDialog(dialog, kMenuBarOkCancel, 0, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_EMPTYMENU);
    SetBoldDialogFont(dialog, kBookmarkTitleId);
    HWND list = List(dialog);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = ColumnWidth(0.4);
    column.pszText = const_cast<LPWSTR>(u"Name");
    ListView_InsertColumn(list, 0, &column);
    column.cx = ColumnWidth(0.6);
    column.pszText = const_cast<LPWSTR>(u"Path");
    ListView_InsertColumn(list, 1, &column);
    Fill(dialog, s.lists);
    s.layout.Init(dialog, list);
    for (int id : {kBookmarkUpId, kBookmarkDownId, kBookmarkDeleteId}) s.layout.Anchor(GetDlgItem(dialog, id));
    s.layout.Place();
}

// Up (-1) or Down (+1): the selected bookmark trades places with its
// neighbour and stays selected; nothing at either end or without a selection.
void Move(HWND dialog, Session& s, int step) {
    const int row = SelectedRow(dialog);
    if (row < 0) return;
    const int to = row + step;
    // With three bookmarks, Down on row 2 gives 3 and Up on row 0 gives -1; both are refused
    // before the cast to size_t.
    if (to < 0 || to >= static_cast<int>(s.lists.BookmarkCount())) return;
    s.lists.MoveBookmark(static_cast<size_t>(row), static_cast<size_t>(to));
    Fill(dialog, s.lists);
    Select(dialog, to);
}

// Needs no refill: taking the same position out of both the bookmarks and the rows keeps the later
// ones aligned.
void Delete(HWND dialog, Session& s) {
    const int row = SelectedRow(dialog);
    if (row < 0) return;
    s.lists.RemoveBookmark(static_cast<size_t>(row));
    ListView_DeleteItem(List(dialog), row);
}

// A finished in-place edit renames the bookmark at once, whatever the text.
bool OnEndLabelEdit(HWND dialog, Session& s, const NMLVDISPINFOW& info) {
    // The list view passes a null text when the edit was cancelled; the old name then stays.
    if (!info.item.pszText || info.item.iItem < 0) return false;
    const size_t index = static_cast<size_t>(info.item.iItem);
    if (index >= s.lists.BookmarkCount()) return false;
    s.lists.RenameBookmark(index, info.item.pszText);
    ListView_SetItemText(List(dialog), info.item.iItem, 0, s.lists.BookmarkAt(index).name.c_str());
    return true;
}

INT_PTR EditBookmarksProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Stored before OnInit so that messages sent while it runs can already find the session.
        SetWindowLongPtrW(dialog, DWL_USER, lParam);
        OnInit(dialog, *reinterpret_cast<Session*>(lParam));
        return TRUE;
    }
    Session* s = SessionOf(dialog);
    if (!s) return FALSE;
    switch (message) {
        case WM_HELP: OpenHelp(help_anchor::kBookmarks); return TRUE;
        case WM_SIZE:
            s->layout.Place();
            SetColumnWidths(dialog);
            return TRUE;
        case WM_SETTINGCHANGE:
            if (!FitDialogToInputPanel(dialog, message, wParam)) return FALSE;
            s->layout.Place();
            SetColumnWidths(dialog);
            return TRUE;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // Notifications other than the end of a label edit in the bookmark list get the
            // default handling.
            if (!header || header->idFrom != static_cast<UINT_PTR>(kBookmarkListId) || header->code != LVN_ENDLABELEDIT)
                return FALSE;
            const bool accepted = OnEndLabelEdit(dialog, *s, *reinterpret_cast<const NMLVDISPINFOW*>(lParam));
            // The procedure's own return value only says that the message was handled; the answer
            // to the list view travels in DWL_MSGRESULT. TRUE keeps the edited label, FALSE puts
            // the old one back.
            SetWindowLongPtrW(dialog, DWL_MSGRESULT, accepted ? TRUE : FALSE);
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kBookmarkUpId: Move(dialog, *s, -1); return TRUE;
                case kBookmarkDownId: Move(dialog, *s, 1); return TRUE;
                case kBookmarkDeleteId: Delete(dialog, *s); return TRUE;
                // Every edit is made already: Cancel closes like Ok.
                case IDOK:
                case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

}  // namespace

void EditBookmarksDialog(HWND owner, RecentLists_c& lists) {
    Session s{lists, {}};
    // Modal, so `s` outlives the dialog that points to it. The result is dropped because both
    // buttons mean the same.
    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kEditBookmarksDialog), owner, &EditBookmarksProc,
                    reinterpret_cast<LPARAM>(&s));
}
