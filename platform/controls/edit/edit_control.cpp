/*
 * Puts a window procedure around EditBuffer to make a single-line edit control. Input handlers
 * change the buffer and then call Changed for new text, or CaretMoved when only the caret or the
 * selection moved; both scroll the caret into view and redraw. CaretOffsets measures the shown
 * text, and scrolling, hit testing and painting all work from its result, so they agree on where a
 * character is. Notifications run the parent's code, which may destroy the control, so they come
 * last in a handler or are followed by a window check.
 */
#include "controls/edit/edit_control.h"

#include "controls/control_base.h"
#include "controls/edit/edit_buffer.h"
#include "controls/painter.h"

#include <algorithm>
#include <vector>

namespace controls {

namespace {

struct EditState {
    EditBuffer buffer;
    FontSlot font;
    bool focused = false;
    bool dragging = false;
    bool modified = false;
    WCHAR passwordChar = 0;
    int scroll = 0;  // pixels of text hidden at the left
};

EditState* State(HWND hwnd) { return StateOf<EditState>(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
int Margin() { return 2 * Scale(); }

// A password gets one mask character for each unit of the text, so caret and selection positions
// are the same in both strings.
std::u16string Shown(const EditState& s) {
    if (!s.passwordChar) return s.buffer.Text();
    return std::u16string(s.buffer.Text().size(), s.passwordChar);
}

// Pixel offset of every caret position 0..n in the shown text.
std::vector<int> CaretOffsets(const EditState& s) {
    const std::u16string text = Shown(s);
    // One more entry than there are characters, with entry 0 at 0. If "abc" has running widths 7,
    // 15 and 21, the result is 0, 7, 15, 21. Empty text gives a single 0, so back() and the caret
    // index are valid for it too.
    std::vector<int> x(text.size() + 1, 0);
    if (text.empty()) return x;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, s.font.Get());
    std::vector<int> partial(text.size(), 0);
    SIZE size{};
    int fit = 0;
    GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0x7fffffff, &fit, partial.data(), &size);
    // The font has to be out of the device context before that is deleted, because the state still
    // owns and uses it.
    SelectObject(dc, old);
    DeleteDC(dc);
    for (size_t i = 0; i < text.size(); ++i) x[i + 1] = partial[i];
    return x;
}

int TextAreaWidth(HWND hwnd) {
    RECT c;
    GetClientRect(hwnd, &c);
    return std::max(0, static_cast<int>(c.right - c.left) - 2 * Margin());
}

// Keeps the caret inside the visible part of the line.
void ScrollToCaret(HWND hwnd, EditState& s) {
    const std::vector<int> x = CaretOffsets(s);
    const int caretX = x[s.buffer.Caret()];
    const int width = TextAreaWidth(hwnd);
    // With a width of 100 and no scroll, a caret at 150 scrolls to 51 and so lands on the last
    // visible pixel, 99.
    if (caretX - s.scroll > width - 1) s.scroll = caretX - width + 1;
    // Going left, a third of the width is shown before the caret: with scroll 80, a caret at 60
    // scrolls to 60 - 33 = 27, so the next few steps need no scrolling.
    if (caretX < s.scroll) s.scroll = std::max(0, caretX - width / 3);
    const int total = x.back();
    // After a deletion or a wider window, this pulls the text back so that no gap stays at the
    // right. With total 120 and scroll 51 only 69 pixels would be filled, so scroll becomes 21.
    if (total - s.scroll < width - 1) s.scroll = std::max(0, total - width + 1);
}

// Where the text starts in the client area: after the margin, scrolled,
// and moved right for ES_RIGHT and ES_CENTER while the text fits.
int TextLeft(HWND hwnd, const EditState& s, int total) {
    const int width = TextAreaWidth(hwnd);
    int shift = 0;
    if (total < width) {
        const DWORD align = Style(hwnd) & (ES_CENTER | ES_RIGHT);
        // One pixel is left for the caret after the last character. In a width of 100, text of 40
        // is moved by 59 for right and by 30 for centre.
        if (align == ES_RIGHT) shift = width - total - 1;
        else if (align == ES_CENTER) shift = (width - total) / 2;
    }
    return Margin() - s.scroll + shift;
}

size_t PositionAt(HWND hwnd, const EditState& s, int clientX) {
    const std::vector<int> x = CaretOffsets(s);
    const int tx = clientX - TextLeft(hwnd, s, x.back());
    size_t best = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        // Picks the nearest gap between characters, the left one on a tie: for offsets 0, 7, 15,
        // 21 and tx = 11 the result is 1. A point beyond either end gives the first or last
        // position, which lets a drag leave the control.
        if (std::abs(x[i] - tx) < std::abs(x[best] - tx)) best = i;
    }
    return best;
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// Keeps the window's own text (what GetWindowText and the state dump see)
// equal to the buffer.
void SyncWindowText(HWND hwnd, const EditState& s) {
    // Calls the default procedure directly. Sending WM_SETTEXT to the window would enter
    // OnSetText, which calls this function again.
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.buffer.Text().c_str()));
}

// After the user changed the text: redraw, then EN_UPDATE and EN_CHANGE.
// The parent may destroy the control in either.
void Changed(HWND hwnd, EditState& s) {
    s.modified = true;
    SyncWindowText(hwnd, s);
    ScrollToCaret(hwnd, s);
    Redraw(hwnd);
    // The state is not touched from here on, because the parent may have destroyed it during
    // EN_UPDATE.
    if (!NotifyCommand(hwnd, EN_UPDATE)) return;
    NotifyCommand(hwnd, EN_CHANGE);
}

void CaretMoved(HWND hwnd, EditState& s) {
    ScrollToCaret(hwnd, s);
    Redraw(hwnd);
}

bool ReadOnly(HWND hwnd) { return (Style(hwnd) & ES_READONLY) != 0; }

void InsertText(HWND hwnd, EditState& s, std::u16string_view text) {
    bool cut = false;
    const bool changed = s.buffer.Insert(text, &cut);
    if (changed) Changed(hwnd, s);
    // `cut` is a local, so it can still be read if Changed led to the end of the window.
    // EN_MAXTEXT is also sent when nothing fitted and the text stayed as it was.
    if (cut && IsWindow(hwnd)) NotifyCommand(hwnd, EN_MAXTEXT);
}

LRESULT OnCreate(HWND hwnd, const CREATESTRUCTW& cs) {
    EditState* s = AttachState(hwnd, std::make_unique<EditState>());
    const DWORD style = static_cast<DWORD>(cs.style);
    s->buffer.SetDigitsOnly((style & ES_NUMBER) != 0);
    if (style & ES_UPPERCASE) s->buffer.SetCase(EditBuffer::Case::Upper);
    // Comes second, so lower case wins if both styles are set.
    if (style & ES_LOWERCASE) s->buffer.SetCase(EditBuffer::Case::Lower);
    if (style & ES_PASSWORD) s->passwordChar = u'*';
    // A resource number in lpszName is not a pointer to text and must not be read as one.
    if (cs.lpszName && !IS_INTRESOURCE(cs.lpszName)) s->buffer.SetText(cs.lpszName);
    SyncWindowText(hwnd, *s);
    return 0;
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    EditState* s = State(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // The parent may set colours on the device context while it picks the brush, so the text
    // colour is read after this call. Read-only and disabled fields ask as static text.
    HBRUSH back = ParentBrush(hwnd, dc, ReadOnly(hwnd) || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    const COLORREF textColor = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    // A disabled field ignores the parent's brush, but the parent has still been asked.
    if (!enabled) back = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &client, back);
    if (s) {
        const std::u16string text = Shown(*s);
        const std::vector<int> x = CaretOffsets(*s);
        const int lineH = paint::LineHeight(s->font.Get());
        const int top = client.top + std::max(0, static_cast<int>(client.bottom - client.top) - lineH) / 2;
        const int left = TextLeft(hwnd, *s, x.back());
        HGDIOBJ oldFont = SelectObject(dc, s->font.Get());
        const RECT clip{Margin(), client.top, client.right - Margin(), client.bottom};
        // The clip keeps scrolled text out of the margins. RestoreDC removes it together with the
        // colours and the background mode.
        SaveDC(dc);
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, textColor);
        ExtTextOutW(dc, left, top, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
        const bool showSelection = s->focused || (Style(hwnd) & ES_NOHIDESEL);
        if (showSelection && s->buffer.HasSelection()) {
            const size_t a = s->buffer.SelStart(), b = s->buffer.SelEnd();
            const RECT sel{left + x[a], top, left + x[b], top + lineH};
            // The whole line is already drawn; the selected piece is painted over it at the same
            // offsets, first the bar and then its text in the highlight colour.
            paint::FillSys(dc, sel, COLOR_HIGHLIGHT);
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            ExtTextOutW(dc, left + x[a], top, 0, nullptr, text.data() + a, static_cast<UINT>(b - a), nullptr);
        }
        // The caret is a plain bar drawn here, and a selection takes its place.
        if (s->focused && !s->buffer.HasSelection()) {
            const int cx = left + x[s->buffer.Caret()];
            const RECT caret{cx, top, cx + Scale(), top + lineH};
            paint::FillSys(dc, caret, COLOR_WINDOWTEXT);
        }
        RestoreDC(dc, -1);
        SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

LRESULT OnChar(HWND hwnd, WPARAM ch) {
    EditState* s = State(hwnd);
    if (!s) return 0;
    // Handled before the read-only test, so the text of a read-only field can still be selected.
    if (ch == 1) {  // Ctrl+A
        s->buffer.Select(0, s->buffer.Text().size());
        CaretMoved(hwnd, *s);
        return 0;
    }
    if (ReadOnly(hwnd)) return 0;
    if (ch == VK_BACK) {
        if (s->buffer.Backspace()) Changed(hwnd, *s);
        return 0;
    }
    if (ch < 0x20 || ch == 0x7f) return 0;  // Enter, Escape, Tab: the dialog's
    // Insert would drop the character anyway; testing it here adds the beep.
    if ((Style(hwnd) & ES_NUMBER) && (ch < u'0' || ch > u'9')) {
        MessageBeep(0);
        return 0;
    }
    const char16_t c = static_cast<char16_t>(ch);
    InsertText(hwnd, *s, std::u16string_view(&c, 1));
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, WPARAM key) {
    EditState* s = State(hwnd);
    if (!s) return 0;
    if (Style(hwnd) & ES_COMBOBOX) {
        // The combo box owns the list keys, and Enter and Escape while its
        // list is open.
        const HWND combo = GetParent(hwnd);
        // Asked afresh for each key, since Enter and Escape belong to the combo box only while its
        // list is open.
        const bool dropped = SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
        if (key == VK_UP || key == VK_DOWN || key == VK_F4 || (dropped && (key == VK_RETURN || key == VK_ESCAPE))) {
            SendMessageW(combo, WM_KEYDOWN, key, 0);
            return 0;
        }
    }
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const size_t caret = s->buffer.Caret();
    const size_t end = s->buffer.Text().size();
    switch (key) {
        case VK_LEFT:
            // Without Shift, an arrow first collapses the selection to the edge on its side: with
            // 2 to 5 selected, Left goes to 2 and Right to 5, not one step further.
            if (!shift && s->buffer.HasSelection()) s->buffer.MoveTo(s->buffer.SelStart(), false);
            else s->buffer.MoveTo(caret > 0 ? caret - 1 : 0, shift);
            break;
        case VK_RIGHT:
            if (!shift && s->buffer.HasSelection()) s->buffer.MoveTo(s->buffer.SelEnd(), false);
            else s->buffer.MoveTo(caret + 1, shift);
            break;
        case VK_HOME: s->buffer.MoveTo(0, shift); break;
        case VK_END: s->buffer.MoveTo(end, shift); break;
        case VK_DELETE:
            if (!ReadOnly(hwnd) && s->buffer.DeleteForward()) Changed(hwnd, *s);
            // Returns without CaretMoved: Changed has already scrolled and redrawn, and the
            // control may be gone by now.
            return 0;
        default: return 0;
    }
    CaretMoved(hwnd, *s);
    return 0;
}

LRESULT OnButtonDown(HWND hwnd, LPARAM lParam) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    EditState* s = State(hwnd);
    // SetFocus notified the parent, so both the state and the window are checked before use.
    if (!s || !IsWindow(hwnd)) return 0;
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    s->buffer.MoveTo(PositionAt(hwnd, *s, GET_X_LPARAM(lParam)), shift);
    s->dragging = true;
    SetCapture(hwnd);
    CaretMoved(hwnd, *s);
    return 0;
}

LRESULT OnMouseMove(HWND hwnd, LPARAM lParam) {
    EditState* s = State(hwnd);
    if (!s || !s->dragging) return 0;
    // Extends from the anchor that the button press set, so dragging back across that point turns
    // the selection around.
    s->buffer.MoveTo(PositionAt(hwnd, *s, GET_X_LPARAM(lParam)), true);
    CaretMoved(hwnd, *s);
    return 0;
}

LRESULT OnButtonUp(HWND hwnd) {
    EditState* s = State(hwnd);
    if (!s || !s->dragging) return 0;
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED to this window at once.
    s->dragging = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

void OnFocus(HWND hwnd, bool gained) {
    EditState* s = State(hwnd);
    if (!s) return;
    s->focused = gained;
    Redraw(hwnd);
    NotifyCommand(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

// Text set by the program counts as unmodified and sends EN_CHANGE without EN_UPDATE, unlike a
// change made through Changed.
LRESULT OnSetText(HWND hwnd, LPARAM lParam) {
    EditState* s = State(hwnd);
    if (!s) return DefWindowProcW(hwnd, WM_SETTEXT, 0, lParam);
    s->buffer.SetText(TextArg(lParam));
    s->scroll = 0;
    s->modified = false;
    // The buffer may have cut the text at the limit, so the window gets the buffer's text and not
    // the caller's.
    SyncWindowText(hwnd, *s);
    Redraw(hwnd);
    NotifyCommand(hwnd, EN_CHANGE);
    return TRUE;
}

LRESULT OnGetSel(EditState& s, WPARAM wParam, LPARAM lParam) {
    const auto start = static_cast<DWORD>(s.buffer.SelStart());
    const auto end = static_cast<DWORD>(s.buffer.SelEnd());
    if (auto* p = reinterpret_cast<DWORD*>(wParam)) *p = start;
    if (auto* p = reinterpret_cast<DWORD*>(lParam)) *p = end;
    // The packed result has 16 bits for each end, so a start of 70000 is returned as 65535. The
    // optional pointers receive the full values.
    return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
}

LRESULT OnSetSel(HWND hwnd, EditState& s, WPARAM wParam, LPARAM lParam) {
    // Narrowing to int makes -1 negative even if the caller passed it as an unsigned 32-bit value.
    const auto start = static_cast<int>(static_cast<intptr_t>(wParam));
    const auto end = static_cast<int>(lParam);
    const size_t n = s.buffer.Text().size();
    if (start < 0) {
        s.buffer.MoveTo(s.buffer.Caret(), false);  // no selection
    } else {
        const size_t a = static_cast<size_t>(start);
        const size_t b = end < 0 ? n : static_cast<size_t>(end);
        // Puts the caret at the right end whatever the order: 5 and 2 select 2 to 5. An end of -1
        // means the end of the text, so 0 and -1 select everything.
        s.buffer.Select(std::min(a, b), std::max(a, b));
    }
    CaretMoved(hwnd, s);
    return 0;
}

LRESULT OnLimit(HWND hwnd, EditState& s, WPARAM limit) {
    (void)hwnd;
    s.buffer.SetLimit(static_cast<size_t>(limit));
    return 0;
}

LRESULT EditMessage(HWND hwnd, EditState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case EM_GETSEL: return OnGetSel(s, wParam, lParam);
        case EM_SETSEL: return OnSetSel(hwnd, s, wParam, lParam);
        // Takes the same path as typing, so the filter, the limit and the notifications apply, but
        // there is no read-only test.
        case EM_REPLACESEL: InsertText(hwnd, s, TextArg(lParam)); return 0;
        case EM_LIMITTEXT: return OnLimit(hwnd, s, wParam);
        case EM_GETLIMITTEXT: return static_cast<LRESULT>(s.buffer.Limit());
        case EM_GETMODIFY: return s.modified ? TRUE : FALSE;
        case EM_SETMODIFY: s.modified = wParam != 0; return 0;
        case EM_SETREADONLY: {
            const DWORD style = Style(hwnd);
            // The style bit is the only record of the read-only state, and ReadOnly reads it each
            // time.
            SetWindowLongW(hwnd, GWL_STYLE,
                           static_cast<LONG>(wParam ? style | ES_READONLY : style & ~static_cast<DWORD>(ES_READONLY)));
            Redraw(hwnd);
            return TRUE;
        }
        case EM_SETPASSWORDCHAR:
            s.passwordChar = static_cast<WCHAR>(wParam);
            Redraw(hwnd);
            return 0;
        case EM_GETPASSWORDCHAR: return s.passwordChar;
        case EM_GETLINECOUNT: return 1;
        case EM_LINEINDEX: return 0;
        case EM_LINEFROMCHAR: return 0;
        case EM_LINELENGTH: return static_cast<LRESULT>(s.buffer.Text().size());
        case EM_GETLINE: {
            auto* out = reinterpret_cast<LPWSTR>(lParam);
            if (!out) return 0;
            // The first WORD of the caller's buffer holds its size in characters. It has to be
            // read before the copy overwrites it.
            const size_t room = *reinterpret_cast<WORD*>(out);
            const size_t n = std::min(room, s.buffer.Text().size());
            std::copy_n(s.buffer.Text().data(), n, out);  // not terminated, as documented
            return static_cast<LRESULT>(n);
        }
        case EM_CANUNDO: return FALSE;
        case EM_EMPTYUNDOBUFFER: return 0;
        case EM_SCROLLCARET: CaretMoved(hwnd, s); return TRUE;
        case EM_POSFROMCHAR: {
            const std::vector<int> x = CaretOffsets(s);
            // The offsets include the position after the last character, so an index past the end
            // gives the end of the text.
            const size_t i = std::min(static_cast<size_t>(wParam), x.size() - 1);
            return MAKELRESULT(static_cast<WORD>(TextLeft(hwnd, s, x.back()) + x[i]), 0);
        }
        case EM_CHARFROMPOS: return static_cast<LRESULT>(PositionAt(hwnd, s, GET_X_LPARAM(lParam)));
        case WM_CLEAR:
            if (!ReadOnly(hwnd) && s.buffer.DeleteSelection()) Changed(hwnd, s);
            return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnCreate(hwnd, *reinterpret_cast<CREATESTRUCTW*>(lParam));
        case WM_DESTROY: DetachState<EditState>(hwnd); return 0;
        case WM_PAINT: OnPaint(hwnd); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_CHAR: return OnChar(hwnd, wParam);
        case WM_KEYDOWN: return OnKeyDown(hwnd, wParam);
        case WM_LBUTTONDOWN: return OnButtonDown(hwnd, lParam);
        case WM_LBUTTONDBLCLK:
            if (EditState* s = State(hwnd)) {
                // The release between the two clicks has ended the drag, so moving the mouse now
                // leaves this selection alone.
                s->buffer.Select(0, s->buffer.Text().size());
                CaretMoved(hwnd, *s);
            }
            return 0;
        case WM_MOUSEMOVE: return OnMouseMove(hwnd, lParam);
        case WM_LBUTTONUP: return OnButtonUp(hwnd);
        case WM_CAPTURECHANGED:
            if (EditState* s = State(hwnd)) s->dragging = false;
            return 0;
        case WM_SETFOCUS: OnFocus(hwnd, true); return 0;
        case WM_KILLFOCUS: OnFocus(hwnd, false); return 0;
        case WM_ENABLE: Redraw(hwnd); return 0;
        case WM_SIZE:
            // A new width can hide the caret or leave a gap at the right; ScrollToCaret corrects
            // both.
            if (EditState* s = State(hwnd)) ScrollToCaret(hwnd, *s);
            return 0;
        case WM_SETTEXT: return OnSetText(hwnd, lParam);
        case WM_SETFONT:
            if (EditState* s = State(hwnd)) s->font.Set(reinterpret_cast<HFONT>(wParam));
            if (LOWORD(lParam)) Redraw(hwnd);
            return 0;
        case WM_GETFONT: return State(hwnd) ? reinterpret_cast<LRESULT>(State(hwnd)->font.Raw()) : 0;
        case WM_GETDLGCODE: {
            // DLGC_HASSETSEL lets a dialog select the whole text when Tab enters the field.
            LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            // While a combo box's list is open, Enter and Escape close it
            // instead of reaching the dialog's buttons.
            if ((Style(hwnd) & ES_COMBOBOX) && SendMessageW(GetParent(hwnd), CB_GETDROPPEDSTATE, 0, 0))
                code |= DLGC_WANTALLKEYS;
            return code;
        }
        default:
            // The state exists only from WM_CREATE to WM_DESTROY, so earlier and later messages
            // take the default path.
            if (EditState* s = State(hwnd)) return EditMessage(hwnd, *s, message, wParam, lParam);
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterEdit() { RegisterControlClass(WC_EDIT, EditProc); }

}  // namespace controls
