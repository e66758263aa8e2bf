// In-place editing of a list view's first column: an edit field over the
// label, ended by Enter (keep), Escape (drop) or the focus going elsewhere
// (keep). The parent hears LVN_BEGINLABELEDITW before and LVN_ENDLABELEDITW
// after, and decides whether the new text is taken.
#include "controls/listview/list_view_state.h"

#include "controls/edit/edit_control.h"

namespace controls {

namespace {

constexpr int kEditorId = 1;
// Leaves room for the terminator in a buffer of MAX_PATH characters.
constexpr int kEditLimit = MAX_PATH - 1;

// Stands in front of EditProc for the label editor and passes on whatever it doesn't handle.
// EndListLabelEdit destroys this window, so after that call hwnd must not be used.
LRESULT EditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND list = GetParent(hwnd);
    switch (message) {
        // Asks for all keys, so that Enter and Escape reach the editor and don't press a dialog's
        // buttons.
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
                EndListLabelEdit(list, wParam == VK_RETURN);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
            break;
        case WM_KILLFOCUS: {
            // The edit finishes its own focus handling first, because the next call destroys it.
            // If the focus is lost through that destruction, the nested call finds no editor and
            // returns.
            const LRESULT r = EditProc(hwnd, message, wParam, lParam);
            EndListLabelEdit(list, true);
            return r;
        }
        default: break;
    }
    return EditProc(hwnd, message, wParam, lParam);
}

}  // namespace

// Returns null if the row is invalid, the parent refuses or the edit can't be created. Ending an
// earlier edit and asking the parent can both change the rows, so state and row are checked again
// after each.
HWND BeginListLabelEdit(HWND hwnd, int index) {
    ListViewState* s = ListViewStateOf(hwnd);
    if (!s || !s->model.ValidRow(index)) return nullptr;
    if (s->editor) EndListLabelEdit(hwnd, true);
    s = ListViewStateOf(hwnd);
    if (!s || !s->model.ValidRow(index)) return nullptr;
    ListEnsureVisible(hwnd, *s, index);
    std::u16string text = ListCellText(hwnd, *s, index, 0);
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    info.item.iItem = index;
    info.item.pszText = text.data();
    info.item.cchTextMax = static_cast<int>(text.size()) + 1;
    info.item.lParam = s->model.Row(index).data;
    info.item.state = s->model.Row(index).state;
    bool alive = true;
    const LRESULT refuse = NotifyParent(hwnd, info.hdr, LVN_BEGINLABELEDITW, &alive);
    // A nonzero answer from the parent forbids the edit.
    if (!alive || refuse) return nullptr;
    s = ListViewStateOf(hwnd);
    if (!s || !s->model.ValidRow(index)) return nullptr;

    RECT r = ListLabelRect(hwnd, *s, index);
    RECT client;
    GetClientRect(hwnd, &client);
    // A label of 8 pixels or less, or one running past the window, is stretched to the window's
    // right edge: 20 to 26 in a client 200 wide becomes 20 to 200.
    if (r.right <= r.left + 8 || r.right > client.right) r.right = client.right;
    HWND edit = CreateWindowExW(0, WC_EDIT, text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r.left,
                                r.top, r.right - r.left, r.bottom - r.top, hwnd,
                                reinterpret_cast<HMENU>(static_cast<uintptr_t>(kEditorId)), nullptr, nullptr);
    if (!edit) return nullptr;
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(s->font.Get()), FALSE);
    SendMessageW(edit, EM_LIMITTEXT, kEditLimit, 0);
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditorProc));
    // Recorded before the focus moves, so that a loss of focus from here on finds an edit to end.
    s->editor = edit;
    s->editItem = index;
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
    return edit;
}

void EndListLabelEdit(HWND hwnd, bool commit) {
    ListViewState* s = ListViewStateOf(hwnd);
    // endingEdit stops a second call from entering while the first is still destroying the window.
    if (!s || !s->editor || s->endingEdit) return;
    s->endingEdit = true;
    const HWND edit = s->editor;
    const int index = s->editItem;
    std::u16string text = WindowText(edit);
    const bool hadFocus = GetFocus() == edit;
    // Cleared before DestroyWindow, whose WM_KILLFOCUS comes back here through EditorProc. The
    // text was read above, while the window still existed.
    s->editor = nullptr;
    s->editItem = -1;
    DestroyWindow(edit);
    s = ListViewStateOf(hwnd);
    if (!s) return;
    s->endingEdit = false;
    InvalidateRect(hwnd, nullptr, FALSE);
    // The list takes the focus back if the edit had it and no other window has received it.
    if (hadFocus && !GetFocus()) SetFocus(hwnd);
    s = ListViewStateOf(hwnd);
    if (!s) return;

    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = index;
    // A null text tells the parent that the edit was dropped.
    info.item.pszText = commit ? text.data() : nullptr;
    info.item.cchTextMax = static_cast<int>(text.size()) + 1;
    info.item.lParam = s->model.ValidRow(index) ? s->model.Row(index).data : 0;
    bool alive = true;
    const LRESULT accept = NotifyParent(hwnd, info.hdr, LVN_ENDLABELEDITW, &alive);
    if (!alive || !commit || !accept) return;
    // The parent may have deleted rows while answering, so the index is checked again before the
    // text is stored.
    s = ListViewStateOf(hwnd);
    if (!s || !s->model.ValidRow(index)) return;
    s->model.Row(index).SetText(0, std::move(text), false);
    InvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace controls
