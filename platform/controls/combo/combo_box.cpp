/*
 * Implements the combo box around a ComboState: the items, the current index, an optional edit
 * child and the drop-down list window while it is open. Keys, taps, edit notifications and CB_
 * messages change that state, and SetCurrent then brings the edit, the window text and the picture
 * into line with it. Drop opens the list; CloseUp discards it and passes through ComboListClosed,
 * which takes over the choice and notifies the parent. Notifications run the parent's code at
 * once, so several paths look up the state or check the window again before going on.
 */
#include "controls/combo/combo_box.h"

#include "controls/combo/combo_list.h"
#include "controls/combo/combo_state.h"
#include "controls/painter.h"

#include <platform/state_dump.h>

#include <algorithm>

namespace controls {

namespace {

// Only gives the child an id; WM_COMMAND recognises the edit by its window handle.
constexpr int kEditId = 1001;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
ComboState* State(HWND hwnd) { return StateOf<ComboState>(hwnd); }

int ButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL) + 2 * Scale(); }

// A box without WS_BORDER (as templates make them) draws its own frame.
int Inset(HWND hwnd) { return (Style(hwnd) & WS_BORDER) ? 0 : 1; }

// The client area without the frame the box draws itself. The button and the edit are both placed
// inside it, so neither covers that frame.
RECT Inner(HWND hwnd) {
    RECT c;
    GetClientRect(hwnd, &c);
    const int i = Inset(hwnd);
    return RECT{c.left + i, c.top + i, c.right - i, c.bottom - i};
}

RECT ButtonRect(HWND hwnd) {
    const RECT c = Inner(hwnd);
    // With a client width of 100, a 1 pixel inset and a button width of 15, the inner area is 1 to
    // 99 and the button 84 to 99.
    return RECT{c.right - ButtonWidth(), c.top, c.right, c.bottom};
}

RECT EditRect(HWND hwnd) {
    const RECT c = Inner(hwnd);
    // Leaves one pixel free before the button. In a box narrower than its button, max keeps the
    // right side from passing the left, so the width is 0 and not negative.
    return RECT{c.left, c.top, std::max(c.left, ButtonRect(hwnd).left - 1), c.bottom};
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// What the box shows: the edit's text, or the chosen item's. The window
// text follows it, so GetWindowText and the state dump read the same.
void SyncText(HWND hwnd, ComboState& s) {
    std::u16string text;
    if (s.edit) text = WindowText(s.edit);
    else if (s.items.Valid(s.current)) text = s.items.At(s.current).text;
    // Calls DefWindowProcW directly, because sending WM_SETTEXT to the box would land in OnSetText
    // and change the edit or the selection.
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ShowCurrentInEdit(HWND hwnd, ComboState& s) {
    if (s.edit) {
        // Without a valid current item the edit is emptied.
        const std::u16string text = s.items.Valid(s.current) ? s.items.At(s.current).text : std::u16string();
        // Programmatic: the box does not pass this edit change on.
        SetWindowLongPtrW(s.edit, GWLP_USERDATA, 1);
        SetWindowTextW(s.edit, text.c_str());
        // The mark covers only notifications sent while SetWindowTextW runs; OnEditCommand reads
        // it to tell them from typing.
        SetWindowLongPtrW(s.edit, GWLP_USERDATA, 0);
        if (s.focused) SendMessageW(s.edit, EM_SETSEL, 0, -1);
    }
    SyncText(hwnd, s);
    Redraw(hwnd);
}

void SetCurrent(HWND hwnd, ComboState& s, int index) {
    // An index outside the list means no selection, stored as -1.
    s.current = s.items.Valid(index) ? index : -1;
    ShowCurrentInEdit(hwnd, s);
}

// A change the user made: the new item is shown, then the parent hears it.
void UserSelect(HWND hwnd, ComboState& s, int index) {
    // Lets the key handlers pass an index one step too far: Down on the last of 5 items asks for 5
    // and nothing happens. Choosing the current item again sends no CBN_SELCHANGE.
    if (!s.items.Valid(index) || index == s.current) return;
    SetCurrent(hwnd, s, index);
    NotifyCommand(hwnd, CBN_SELCHANGE);
}

void Drop(HWND hwnd, ComboState& s) {
    if (s.list || !IsWindowEnabled(hwnd)) return;
    // The box takes the focus first, then the parent hears the list open.
    if (GetFocus() != hwnd && (!s.edit || GetFocus() != s.edit)) SetFocus(hwnd);
    // SetFocus runs focus handlers, so the state is looked up again before the parent is told, and
    // a false result from NotifyCommand ends the opening.
    if (!State(hwnd) || !NotifyCommand(hwnd, CBN_DROPDOWN)) return;
    // The parent's CBN_DROPDOWN handler may have destroyed the box or opened the list itself. The
    // state is fetched once more, and a second list is not opened.
    ComboState* again = State(hwnd);
    if (!again || again->list) return;
    OpenComboList(hwnd);
    Redraw(hwnd);
}

void CloseUp(HWND hwnd, ComboState& s, bool choose) {
    if (!s.list) return;
    // The highlight has to be read while the list window still exists; -1 stands for a cancelled
    // choice.
    const int chosen = choose ? ComboListHighlighted(s.list) : -1;
    DiscardComboList(s.list);
    // Cleared before any notification goes out, so a CloseUp called from the parent's handler
    // returns at once.
    s.list = nullptr;
    ComboListClosed(hwnd, chosen);
}

LRESULT OnCreate(HWND hwnd, const CREATESTRUCTW& cs) {
    ComboState* s = AttachState(hwnd, std::make_unique<ComboState>());
    // The low two bits hold the combo type as a number. Only CBS_DROPDOWNLIST, which is 3, goes
    // without an edit.
    if ((static_cast<DWORD>(cs.style) & 3) != CBS_DROPDOWNLIST) {
        const RECT r = EditRect(hwnd);
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_COMBOBOX | ES_AUTOHSCROLL;
        if (cs.style & CBS_UPPERCASE) editStyle |= ES_UPPERCASE;
        if (cs.style & CBS_LOWERCASE) editStyle |= ES_LOWERCASE;
        // The name becomes the first text of the edit, unless it is a resource number instead of a
        // string pointer.
        s->edit = CreateWindowExW(0, WC_EDIT, cs.lpszName && !IS_INTRESOURCE(cs.lpszName) ? cs.lpszName : u"",
                                  editStyle, r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd,
                                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(kEditId)), cs.hInstance, nullptr);
        // Returning -1 from WM_CREATE makes the creation of the box fail.
        if (!s->edit) return -1;
    }
    // A drop-down list has no current item yet, so its window text starts empty whatever name was
    // given.
    SyncText(hwnd, *s);
    return 0;
}

void OnDestroy(HWND hwnd) {
    if (ComboState* s = State(hwnd); s && s->list) {
        // Discards the list without CloseUp, so a box being destroyed sends no closing
        // notifications. This must precede the detach, as the state holds the list's handle.
        DiscardComboList(s->list);
        s->list = nullptr;
    }
    DetachState<ComboState>(hwnd);
}

void OnSize(HWND hwnd) {
    ComboState* s = State(hwnd);
    if (!s || !s->edit) return;
    const RECT r = EditRect(hwnd);
    MoveWindow(s->edit, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    ComboState* s = State(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    HBRUSH back = ParentBrush(hwnd, dc, WM_CTLCOLOREDIT);
    // A disabled box uses the button face colour in place of the brush the parent chose.
    if (!enabled) back = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &client, back);
    if (Inset(hwnd)) paint::Frame(dc, client, GetSysColor(enabled ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT));
    const RECT button = ButtonRect(hwnd);
    // The button stays highlighted as long as the list is open.
    paint::FillSys(dc, button, s && s->list ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    const RECT divider{button.left, button.top, button.left + 1, button.bottom};
    paint::FillSys(dc, divider, COLOR_WINDOWFRAME);
    paint::ArrowGlyph(dc, button, paint::Arrow::Down,
                      GetSysColor(!enabled       ? COLOR_GRAYTEXT
                                  : s && s->list ? COLOR_HIGHLIGHTTEXT
                                                 : COLOR_BTNTEXT));
    // Where there is an edit, that child window paints the text itself.
    if (s && !s->edit) {
        const RECT inner = Inner(hwnd);
        RECT text{inner.left, inner.top, button.left, inner.bottom};
        // The text is highlighted only with the focus and a closed list; once the list opens, the
        // highlight moves to the arrow button.
        const bool hi = s->focused && !s->list;
        if (hi) {
            const RECT h{text.left + 1, text.top + 1, text.right - 1, text.bottom - 1};
            paint::FillSys(dc, h, COLOR_HIGHLIGHT);
        }
        text.left += 2 * Scale();
        if (s->items.Valid(s->current)) {
            paint::Text(dc, text, s->items.At(s->current).text,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS, s->font.Get(),
                        GetSysColor(!enabled ? COLOR_GRAYTEXT
                                    : hi     ? COLOR_HIGHLIGHTTEXT
                                             : COLOR_WINDOWTEXT));
        }
    }
    EndPaint(hwnd, &ps);
}

LRESULT OnButtonDown(HWND hwnd, LPARAM lParam) {
    ComboState* s = State(hwnd);
    if (!s) return 0;
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const RECT b = ButtonRect(hwnd);
    // Comparing x is enough, since the button takes up the whole right end of the box.
    const bool onButton = p.x >= b.left;
    // With an edit, a tap on the text goes to the edit. A drop-down list opens wherever it is
    // tapped.
    if (!onButton && s->edit) {
        SetFocus(s->edit);
        return 0;
    }
    Drop(hwnd, *s);
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, WPARAM key) {
    ComboState* s = State(hwnd);
    if (!s) return 0;
    // While the list is open the arrows move only its highlight. The current item stays until
    // Return takes the highlighted one, and Escape leaves it unchanged.
    if (s->list) {
        int h = ComboListHighlighted(s->list);
        switch (key) {
            case VK_DOWN: ComboListHighlight(s->list, h < 0 ? 0 : h + 1); return 0;
            case VK_UP: ComboListHighlight(s->list, h <= 0 ? 0 : h - 1); return 0;
            case VK_RETURN: CloseUp(hwnd, *s, true); return 0;
            case VK_ESCAPE: CloseUp(hwnd, *s, false); return 0;
            default: return 0;
        }
    }
    switch (key) {
        // With nothing chosen, Down picks the first item. At the end of the list UserSelect
        // refuses the index.
        case VK_DOWN: UserSelect(hwnd, *s, s->current < 0 ? 0 : s->current + 1); return 0;
        case VK_UP: UserSelect(hwnd, *s, s->current <= 0 ? 0 : s->current - 1); return 0;
        case VK_HOME: UserSelect(hwnd, *s, 0); return 0;
        // In an empty box this asks for -1, which UserSelect ignores.
        case VK_END: UserSelect(hwnd, *s, s->items.Count() - 1); return 0;
        case VK_F4: Drop(hwnd, *s); return 0;
        default: return 0;
    }
}

LRESULT OnChar(HWND hwnd, WPARAM ch) {
    ComboState* s = State(hwnd);
    // Characters below 0x20 are control codes such as Return and Escape, which OnKeyDown handles.
    // A box with an edit leaves typing to the edit.
    if (!s || s->edit || ch < 0x20) return 0;
    // A drop-down list jumps to the next item starting with the letter.
    const char16_t c = static_cast<char16_t>(ch);
    const int i = s->items.Find(s->current, std::u16string_view(&c, 1), false);
    if (s->list) ComboListHighlight(s->list, i);
    else if (i >= 0) UserSelect(hwnd, *s, i);
    return 0;
}

// Notifications of the edit field become the box's own.
LRESULT OnEditCommand(HWND hwnd, WORD code) {
    ComboState* s = State(hwnd);
    if (!s || !s->edit) return 0;
    const bool programmatic = GetWindowLongPtrW(s->edit, GWLP_USERDATA) != 0;
    switch (code) {
        case EN_SETFOCUS:
            // The focus can come back from the box to its edit without having left the control;
            // the flag keeps the parent from hearing CBN_SETFOCUS twice.
            if (!s->focused) {
                s->focused = true;
                SendMessageW(s->edit, EM_SETSEL, 0, -1);
                NotifyCommand(hwnd, CBN_SETFOCUS);
            }
            return 0;
        case EN_KILLFOCUS: {
            const HWND to = GetFocus();
            // Focus moving between the box and its own edit is not a loss for the control as a
            // whole.
            if (to == hwnd || to == s->edit) return 0;
            s->focused = false;
            if (s->list) CloseUp(hwnd, *s, false);
            // Closing the list has notified the parent, which may have destroyed the box by now.
            if (IsWindow(hwnd)) NotifyCommand(hwnd, CBN_KILLFOCUS);
            return 0;
        }
        case EN_UPDATE:
            if (!programmatic) NotifyCommand(hwnd, CBN_EDITUPDATE);
            return 0;
        case EN_CHANGE:
            // The window text is updated before CBN_EDITCHANGE, so a parent that reads the box in
            // its handler gets the new text. Programmatic changes are copied too, only without the
            // notification.
            SyncText(hwnd, *s);
            if (!programmatic) NotifyCommand(hwnd, CBN_EDITCHANGE);
            return 0;
        default: return 0;
    }
}

void OnFocus(HWND hwnd, bool gained) {
    ComboState* s = State(hwnd);
    if (!s) return;
    if (s->edit) {
        // The box hands the focus on to its edit. The focused flag and the parent's notifications
        // then follow from EN_SETFOCUS and EN_KILLFOCUS.
        if (gained) SetFocus(s->edit);
        return;
    }
    if (s->focused == gained) return;
    s->focused = gained;
    Redraw(hwnd);
    // The list closes first, so the parent hears CBN_CLOSEUP and CBN_SELENDCANCEL before
    // CBN_KILLFOCUS.
    if (!gained && s->list) CloseUp(hwnd, *s, false);
    if (IsWindow(hwnd)) NotifyCommand(hwnd, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

LRESULT OnSetText(HWND hwnd, LPARAM lParam) {
    ComboState* s = State(hwnd);
    if (!s) return DefWindowProcW(hwnd, WM_SETTEXT, 0, lParam);
    if (s->edit) {
        // The same mark as in ShowCurrentInEdit, so the parent gets no edit notifications for text
        // set by the program. The current index is left as it was.
        SetWindowLongPtrW(s->edit, GWLP_USERDATA, 1);
        SetWindowTextW(s->edit, reinterpret_cast<LPCWSTR>(lParam));
        SetWindowLongPtrW(s->edit, GWLP_USERDATA, 0);
        SyncText(hwnd, *s);
        return TRUE;
    }
    // Without an edit the text can only choose an item that matches it in full. If there is none,
    // the selection stays and CB_ERR is returned.
    const int i = s->items.Find(-1, TextArg(lParam), true);
    if (i < 0) return CB_ERR;
    SetCurrent(hwnd, *s, i);
    return TRUE;
}

LRESULT ListMessage(HWND hwnd, ComboState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    // Many of these messages carry an index in wParam, with -1 for none; the signed casts preserve
    // it.
    const int index = static_cast<int>(static_cast<intptr_t>(wParam));
    switch (message) {
        case CB_ADDSTRING: {
            const int i = s.items.Add(TextArg(lParam), (Style(hwnd) & CBS_SORT) != 0);
            // An item placed at or before the current one pushes it down: with current 2 and the
            // new item at 1, current becomes 3.
            if (s.current >= i) ++s.current;
            Redraw(hwnd);
            if (s.list) InvalidateRect(s.list, nullptr, FALSE);
            return i;
        }
        case CB_INSERTSTRING: {
            const int i = s.items.Insert(index, TextArg(lParam));
            if (i < 0) return CB_ERR;
            if (s.current >= i) ++s.current;
            return i;
        }
        case CB_DELETESTRING:
            if (!s.items.Remove(index)) return CB_ERR;
            // Removing the current item clears the selection and the shown text. Removing an
            // earlier one shifts the index: current 3 becomes 2 after item 1 goes.
            if (s.current == index) SetCurrent(hwnd, s, -1);
            else if (s.current > index) --s.current;
            return s.items.Count();
        case CB_RESETCONTENT:
            // The list is closed as cancelled while its items still exist.
            if (s.list) CloseUp(hwnd, s, false);
            s.items.Clear();
            s.current = -1;
            // Text in an edit survives the reset; a drop-down list has nothing left to show.
            if (!s.edit) SyncText(hwnd, s);
            Redraw(hwnd);
            return CB_OKAY;
        case CB_GETCOUNT: return s.items.Count();
        case CB_GETCURSEL: return s.current;
        // Passing -1 clears the selection and still returns CB_ERR, so that result does not mean
        // nothing changed. The parent is not notified.
        case CB_SETCURSEL: SetCurrent(hwnd, s, index); return s.items.Valid(index) ? index : CB_ERR;
        case CB_GETLBTEXT:
            if (!s.items.Valid(index)) return CB_ERR;
            // The message carries no buffer size, so the caller must provide room for the
            // CB_GETLBTEXTLEN length and a terminator.
            return CopyOut(s.items.At(index).text, reinterpret_cast<LPWSTR>(lParam), 0x7fffffff);
        case CB_GETLBTEXTLEN:
            return s.items.Valid(index) ? static_cast<LRESULT>(s.items.At(index).text.size()) : CB_ERR;
        case CB_FINDSTRING: return s.items.Find(index, TextArg(lParam), false);
        case CB_FINDSTRINGEXACT: return s.items.Find(index, TextArg(lParam), true);
        case CB_SELECTSTRING: {
            const int i = s.items.Find(index, TextArg(lParam), false);
            // Selection by message goes through SetCurrent, not UserSelect, so no CBN_SELCHANGE
            // follows.
            if (i >= 0) SetCurrent(hwnd, s, i);
            return i;
        }
        case CB_GETITEMDATA: return s.items.Valid(index) ? static_cast<LRESULT>(s.items.At(index).data) : CB_ERR;
        case CB_SETITEMDATA:
            if (!s.items.Valid(index)) return CB_ERR;
            s.items.At(index).data = static_cast<ULONG_PTR>(lParam);
            return CB_OKAY;
        case CB_SHOWDROPDOWN:
            if (wParam) Drop(hwnd, s);
            else CloseUp(hwnd, s, false);
            return TRUE;
        case CB_GETDROPPEDSTATE: return s.list ? TRUE : FALSE;
        case CB_GETDROPPEDCONTROLRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r) return CB_ERR;
            if (s.list) GetWindowRect(s.list, r);
            else GetWindowRect(hwnd, r);
            return TRUE;
        }
        case CB_LIMITTEXT:
            if (s.edit) SendMessageW(s.edit, EM_LIMITTEXT, wParam, 0);
            return TRUE;
        case CB_GETEDITSEL: return s.edit ? SendMessageW(s.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
        case CB_SETEDITSEL:
            if (!s.edit) return CB_ERR;
            // Start and end are packed into the two words of lParam. The SHORT casts turn 0xFFFF
            // back into -1, which has a special meaning to EM_SETSEL.
            SendMessageW(s.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                         static_cast<SHORT>(HIWORD(lParam)));
            return TRUE;
        case CB_GETITEMHEIGHT: return ComboItemHeight(hwnd, s);
        case CB_SETITEMHEIGHT:
            // Zero and negative heights are refused; ComboItemHeight takes a value that is not
            // positive to mean the font decides.
            if (static_cast<int>(lParam) <= 0) return CB_ERR;
            s.itemHeight = static_cast<int>(lParam);
            return CB_OKAY;
        case CB_GETDROPPEDWIDTH: {
            RECT r;
            GetWindowRect(hwnd, &r);
            // The list is at least as wide as the box: a stored width of 80 under a box of 120
            // gives 120.
            return std::max<LRESULT>(s.droppedWidth, r.right - r.left);
        }
        case CB_SETDROPPEDWIDTH: s.droppedWidth = index; return index;
        case CB_GETTOPINDEX: return 0;
        case CB_SETEXTENDEDUI:
        case CB_GETEXTENDEDUI: return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void DumpCombo(HWND hwnd, platform::WindowDumpDetails& details) {
    ComboState* s = State(hwnd);
    if (!s) return;
    for (int i = 0; i < s->items.Count(); ++i) {
        platform::DumpItem item;
        item.text = s->items.At(i).text;
        item.id = i;
        item.selected = i == s->current;
        item.enabled = IsWindowEnabled(hwnd) != FALSE;
        RECT r;
        // Items have a place on the screen only while the list is open, so otherwise the dump
        // leaves the rectangle out.
        if (s->list && ComboListItemRect(s->list, i, r)) item.rect = r;
        details.items.push_back(std::move(item));
    }
}

}  // namespace

ComboState* ComboStateOf(HWND combo) { return StateOf<ComboState>(combo); }

int ComboItemHeight(HWND combo, const ComboState& s) {
    (void)combo;
    if (s.itemHeight > 0) return s.itemHeight;
    // Without a set height a row is the font's line plus padding: 13 + 4 = 17 at scale 1.
    return paint::LineHeight(s.font.Get()) + 4 * Scale();
}

void ComboListClosed(HWND combo, int chosen) {
    ComboState* s = ComboStateOf(combo);
    if (!s) return;
    s->list = nullptr;
    Redraw(combo);
    // Compared before SetCurrent overwrites the old index; afterwards the two would be equal.
    const bool changed = chosen >= 0 && chosen != s->current;
    if (chosen >= 0) SetCurrent(combo, *s, chosen);
    // The choice is already in place when the parent hears CBN_CLOSEUP, then the outcome, then
    // CBN_SELCHANGE if the item differs. A false result from NotifyCommand stops the sequence.
    if (!NotifyCommand(combo, CBN_CLOSEUP)) return;
    if (!NotifyCommand(combo, chosen >= 0 ? CBN_SELENDOK : CBN_SELENDCANCEL)) return;
    if (changed) NotifyCommand(combo, CBN_SELCHANGE);
}

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnCreate(hwnd, *reinterpret_cast<CREATESTRUCTW*>(lParam));
        case WM_DESTROY: OnDestroy(hwnd); return 0;
        case WM_SIZE: OnSize(hwnd); return 0;
        case WM_PAINT: OnPaint(hwnd); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: return OnButtonDown(hwnd, lParam);
        case WM_KEYDOWN: return OnKeyDown(hwnd, wParam);
        case WM_CHAR: return OnChar(hwnd, wParam);
        case WM_SETFOCUS: OnFocus(hwnd, true); return 0;
        case WM_KILLFOCUS: OnFocus(hwnd, false); return 0;
        case WM_ENABLE:
            // The edit is a window of its own and would still accept input if only the box were
            // disabled.
            if (ComboState* s = State(hwnd); s && s->edit) EnableWindow(s->edit, wParam ? TRUE : FALSE);
            Redraw(hwnd);
            return 0;
        case WM_COMMAND:
            if (ComboState* s = State(hwnd); s && reinterpret_cast<HWND>(lParam) == s->edit)
                return OnEditCommand(hwnd, HIWORD(wParam));
            return 0;
        case WM_SETTEXT: return OnSetText(hwnd, lParam);
        case WM_SETFONT:
            if (ComboState* s = State(hwnd)) {
                s->font.Set(reinterpret_cast<HFONT>(wParam));
                if (s->edit) SendMessageW(s->edit, WM_SETFONT, wParam, lParam);
            }
            if (LOWORD(lParam)) Redraw(hwnd);
            return 0;
        case WM_GETFONT: return State(hwnd) ? reinterpret_cast<LRESULT>(State(hwnd)->font.Raw()) : 0;
        case WM_GETDLGCODE: {
            const ComboState* s = State(hwnd);
            // While the list is open the box claims every key, so a dialog does not take Return
            // and Escape for its own buttons.
            return DLGC_WANTARROWS | DLGC_WANTCHARS | (s && s->list ? DLGC_WANTALLKEYS : 0);
        }
        default:
            // The CB_ messages arrive here; ListMessage passes what it does not know to
            // DefWindowProcW.
            if (ComboState* s = State(hwnd)) return ListMessage(hwnd, *s, message, wParam, lParam);
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterComboBox() {
    RegisterControlClass(WC_COMBOBOX, ComboBoxProc);
    // The drop-down list is a separate window, so its registration goes together with that of the
    // box.
    RegisterComboList();
    platform::SetWindowDumpHook(WC_COMBOBOX, DumpCombo);
}

}  // namespace controls
