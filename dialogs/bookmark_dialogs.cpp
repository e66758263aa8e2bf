/*
 * Runs two modal dialogs: one asks for the name of a new bookmark, the other reorders, renames and
 * deletes bookmarks. Each keeps its session on the caller's stack and hands its address to the
 * shared dialog procedure, which stores it in the window and passes messages to the functions of
 * that session's namespace. The first dialog only collects a name, and the bookmark is added after
 * it closes. The editor changes the caller's lists at once, and its rows must stay in the order of
 * the bookmarks, because a row number is used as a bookmark index.
 */
#include "dialogs/bookmark_dialogs.h"

#include "base/text_fitting.h"
#include "base/text_format.h"
#include "resources/bookmark_templates.h"
#include "resources/program_resources.h"
#include "ui/dialog_frame.h"
#include "ui/message_box.h"
#include "ui/text_input_dialog.h"

#include <platform/api.h>

namespace {

// "Add a bookmark for:".
namespace adding {

// `path` is only a view of the caller's text, which must last until the dialog closes. `name` is
// filled when the dialog ends and read afterwards.
struct Session {
    std::u16string_view path;
    std::u16string name;
};

void OnInit(HWND dialog, const Session& s) {
    SetBoldDialogFont(dialog, kBookmarkTitleId);
    SetWindowTextFitted(GetDlgItem(dialog, kBookmarkPathId), s.path);
    // The limit holds for typing only, not for text set by the program, so a proposed name may be
    // longer; ReadName then cuts it to kBookmarkNameLimit.
    SendDlgItemMessageW(dialog, kBookmarkNameId, EM_LIMITTEXT, kBookmarkNameLimit, 0);
    SetDlgItemTextW(dialog, kBookmarkNameId, ProposedBookmarkName(s.path).c_str());
}

std::u16string ReadName(HWND dialog) {
    // One unit more than the limit, for the closing null, which the returned count leaves out.
    WCHAR buffer[kBookmarkNameLimit + 1] = {};
    const UINT n = GetDlgItemTextW(dialog, kBookmarkNameId, buffer, kBookmarkNameLimit + 1);
    return std::u16string(buffer, n);
}

// Every message after WM_INITDIALOG but the help request.
INT_PTR OnMessage(HWND dialog, Session& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id != IDOK && id != IDCANCEL) return FALSE;
            // Read before the dialog ends, while the edit field still exists. Cancel reads it too,
            // but AddBookmarkDialog uses the name only after IDOK.
            s.name = ReadName(dialog);
            EndTextInputDialog(dialog, id);
            return TRUE;
        }
        default: return DialogDragHandler(dialog, message, wParam, lParam) ? TRUE : FALSE;
    }
}

}  // namespace adding

// The bookmark editor.
namespace editing {

// The longest path a row shows; a longer one is shortened at its front.
constexpr size_t kShownPathLimit = 259;

struct Session {
    RecentLists_c& lists;
    DialogLayout_c layout;
};

HWND List(HWND dialog) { return GetDlgItem(dialog, kBookmarkListId); }

// The search from -1 includes the first row. The result is -1 when no row is selected, which Move
// and Delete test for.
int SelectedRow(HWND dialog) { return ListView_GetNextItem(List(dialog), -1, LVNI_SELECTED); }

// The shares must match the ones OnInit gives the columns, or the widths would jump at the first
// resize.
void SetColumnWidths(HWND dialog) {
    ListView_SetColumnWidth(List(dialog), 0, ColumnWidth(0.4));
    ListView_SetColumnWidth(List(dialog), 1, ColumnWidth(0.6));
}

// Rebuilds all rows so that row i shows bookmark i. This drops the selection, so a caller that
// wants to keep it must select again.
void Fill(HWND dialog, const RecentLists_c& lists) {
    HWND list = List(dialog);
    ListView_DeleteAllItems(list);
    for (size_t i = 0; i < lists.BookmarkCount(); ++i) {
        const Bookmark& b = lists.BookmarkAt(i);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        // The structure wants a non-const pointer, but inserting an item only reads the text.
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

void OnInit(HWND dialog, Session& s) {
    SetUpFullScreenDialog(dialog, kMenuBarOkCancel, 0, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_EMPTYMENU);
    SetBoldDialogFont(dialog, kBookmarkTitleId);
    HWND list = List(dialog);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = ColumnWidth(0.4);
    column.pszText = const_cast<LPWSTR>(u"Name");
    // The columns are inserted before Fill runs, since Fill puts the path into column 1.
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
    // With three bookmarks, Up on row 0 gives -1 and Down on row 2 gives 3; both are turned away
    // before the casts to size_t.
    const int to = row + step;
    if (to < 0 || to >= static_cast<int>(s.lists.BookmarkCount())) return;
    s.lists.MoveBookmark(static_cast<size_t>(row), static_cast<size_t>(to));
    Fill(dialog, s.lists);
    // Fill has cleared the selection; selecting the new row lets repeated presses carry the same
    // bookmark further.
    Select(dialog, to);
}

void Delete(HWND dialog, Session& s) {
    const int row = SelectedRow(dialog);
    if (row < 0) return;
    // The index is taken out of the lists and the control alike, so the rows below move up by one
    // in both and no refill is needed.
    s.lists.RemoveBookmark(static_cast<size_t>(row));
    ListView_DeleteItem(List(dialog), row);
}

// A finished in-place edit renames the bookmark at once, whatever the text.
bool OnEndLabelEdit(HWND dialog, Session& s, const NMLVDISPINFOW& info) {
    // The list view sends a null text when the edit was cancelled, so the old name stays.
    if (!info.item.pszText || info.item.iItem < 0) return false;
    const size_t index = static_cast<size_t>(info.item.iItem);
    if (index >= s.lists.BookmarkCount()) return false;
    s.lists.RenameBookmark(index, info.item.pszText);
    ListView_SetItemText(List(dialog), info.item.iItem, 0, s.lists.BookmarkAt(index).name.c_str());
    return true;
}

// Every message after WM_INITDIALOG but the help request.
INT_PTR OnMessage(HWND dialog, Session& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            s.layout.Place();
            SetColumnWidths(dialog);
            return TRUE;
        case WM_SETTINGCHANGE:
            if (!FitDialogToInputPanel(dialog, message, wParam)) return FALSE;
            s.layout.Place();
            SetColumnWidths(dialog);
            return TRUE;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // The control and the code are checked first, because only this notification tells
            // that lParam points to an NMLVDISPINFOW.
            if (!header || header->idFrom != static_cast<UINT_PTR>(kBookmarkListId) || header->code != LVN_ENDLABELEDIT)
                return FALSE;
            const bool accepted = OnEndLabelEdit(dialog, s, *reinterpret_cast<const NMLVDISPINFOW*>(lParam));
            // A dialog procedure's return value only says that the message was handled. The answer
            // to the control goes through DWL_MSGRESULT: TRUE keeps the edited label, FALSE
            // restores the old one.
            SetWindowLongPtrW(dialog, DWL_MSGRESULT, accepted ? TRUE : FALSE);
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kBookmarkUpId: Move(dialog, s, -1); return TRUE;
                case kBookmarkDownId: Move(dialog, s, 1); return TRUE;
                case kBookmarkDeleteId: Delete(dialog, s); return TRUE;
                // Every edit is made already: Cancel closes like Ok.
                case IDOK:
                case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

}  // namespace editing

// The procedure of both dialogs: the session is kept from WM_INITDIALOG's
// parameter on (none before), the help request opens the bookmarks' help,
// and the rest goes to the dialog's own OnInit and OnMessage.
template <typename Session>
INT_PTR BookmarkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stored before the read below, so that OnInit already gets its session. Messages such as
    // WM_SETFONT can come earlier and find the slot still zero.
    if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWL_USER, lParam);
    Session* s = reinterpret_cast<Session*>(GetWindowLongPtrW(dialog, DWL_USER));
    if (!s) return FALSE;
    switch (message) {
        // OnInit and OnMessage are found through the namespace of the Session type, so another
        // dialog needs its own namespace with a session and both functions.
        case WM_INITDIALOG: OnInit(dialog, *s); return TRUE;
        case WM_HELP: OpenHelp(help_anchor::kBookmarks); return TRUE;
        default: return OnMessage(dialog, *s, message, wParam, lParam);
    }
}

}  // namespace

// Returns the last part of the path: both "\Docs\Work" and "\Docs\Work\" give "Work". The root "\"
// and a path without a backslash give an empty name.
std::u16string ProposedBookmarkName(std::u16string_view path) {
    if (path.size() < 2) return {};
    const size_t end = path.back() == u'\\' ? path.size() - 1 : path.size();
    // Starts at the last unit before `end`, so a closing backslash isn't found again. The size
    // test above keeps `end` at 1 or more, so end - 1 can't wrap round.
    const size_t slash = path.rfind(u'\\', end - 1);
    if (slash == std::u16string_view::npos || slash + 1 > end) return {};
    return std::u16string(path.substr(slash + 1, end - slash - 1));
}

bool AddBookmarkDialog(HWND owner, std::u16string_view path, RecentLists_c& lists) {
    adding::Session s{path, {}};
    const INT_PTR result = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kAddBookmarkDialog), owner,
                                           &BookmarkDialogProc<adding::Session>, reinterpret_cast<LPARAM>(&s));
    if (result != IDOK) return false;
    // Stores the full `path`, not the text fitted into the dialog. A bookmark already present
    // returns false without a message; only a full file leaves the switch and shows the warning.
    switch (lists.AddBookmark(s.name, path)) {
        case RecentLists_c::BookmarkAdded::Added: return true;
        case RecentLists_c::BookmarkAdded::AlreadyPresent: return false;
        case RecentLists_c::BookmarkAdded::FileFull: break;
    }
    ShowMessageBox(owner, u"Warning", kBookmarksFullMessage, kMessageBoxOk);
    return false;
}

void EditBookmarksDialog(HWND owner, RecentLists_c& lists) {
    editing::Session s{lists, {}};
    // The result isn't needed, because the session refers to the caller's lists and the edits are
    // already in them.
    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kEditBookmarksDialog), owner, &BookmarkDialogProc<editing::Session>,
                    reinterpret_cast<LPARAM>(&s));
}
