/*
 * Runs each kind of button through one window procedure, with the type bits of the window style
 * choosing how it paints and behaves. A ButtonState is attached at WM_CREATE and detached at
 * WM_DESTROY; the handlers look it up by window and do nothing with it when there is none. Stylus
 * and space key input first change the pressed look, and a completed press ends in Click, which
 * updates the automatic check types and then tells the parent. Painting reads that same state, so
 * a change of state only has to invalidate the window.
 */
#include "controls/button_control.h"

#include "controls/control_base.h"
#include "controls/painter.h"
#include "controls/static_control.h"

#include <platform/state_dump.h>

namespace controls {

namespace {

struct ButtonState {
    FontSlot font;
    // SetCheck stores BST_INDETERMINATE only for the two three-state types.
    int check = BST_UNCHECKED;
    bool pressed = false;   // drawn pushed in
    bool tracking = false;  // stylus went down on it and holds the capture
    // Set by the space key going down; a key release without it does not click.
    bool spaceDown = false;
    bool focused = false;
    // The caller's handle: BM_SETIMAGE gives the previous one back, and nothing here deletes it.
    HANDLE image = nullptr;
};

ButtonState* State(HWND hwnd) { return StateOf<ButtonState>(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
// The button types are numbers within the mask, not separate flags, so they are compared whole and
// never tested bit by bit.
DWORD Type(HWND hwnd) { return Style(hwnd) & BS_TYPEMASK; }

bool IsCheckType(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadioType(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
bool IsPushType(DWORD t) {
    return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_OWNERDRAW || t == BS_USERBUTTON;
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// Invalidates only on a real change, so stylus moves that stay on one side of the edge cause no
// repainting.
void SetPressed(HWND hwnd, ButtonState& s, bool pressed) {
    if (s.pressed == pressed) return;
    s.pressed = pressed;
    Redraw(hwnd);
}

void SetCheck(HWND hwnd, ButtonState& s, int check) {
    const DWORD t = Type(hwnd);
    // Push buttons and group boxes have no check state, so BM_SETCHECK leaves them alone.
    if (!IsCheckType(t) && !IsRadioType(t)) return;
    // A two-state type cannot show the third state: BST_INDETERMINATE (2) on a plain check box is
    // stored as BST_CHECKED (1).
    if (check == BST_INDETERMINATE && t != BS_3STATE && t != BS_AUTO3STATE) check = BST_CHECKED;
    // Values outside the three states, such as 7, count as unchecked.
    if (check != BST_UNCHECKED && check != BST_CHECKED && check != BST_INDETERMINATE) check = BST_UNCHECKED;
    if (s.check == check) return;
    s.check = check;
    Redraw(hwnd);
}

// The auto radio buttons of the same group: from the nearest WS_GROUP
// sibling at or before this one up to the next WS_GROUP.
void UncheckGroupSiblings(HWND hwnd) {
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    HWND start = hwnd;
    // Start follows the walk, so when no sibling has WS_GROUP it ends on the first window under
    // the parent.
    for (HWND h = hwnd; h; h = GetWindow(h, GW_HWNDPREV)) {
        start = h;
        if (GetWindowLongW(h, GWL_STYLE) & WS_GROUP) break;
    }
    for (HWND h = start; h; h = GetWindow(h, GW_HWNDNEXT)) {
        // The first window of the group normally carries WS_GROUP itself, so it must not end the
        // walk.
        if (h != start && (GetWindowLongW(h, GWL_STYLE) & WS_GROUP)) break;
        if (h == hwnd) continue;
        WCHAR cls[16];
        GetClassNameW(h, cls, 16);
        // The class is checked before the type bits, because other control classes give the same
        // low style bits other meanings.
        if (std::u16string_view(cls) != std::u16string_view(WC_BUTTON)) continue;
        // Plain BS_RADIOBUTTON siblings keep their mark; the parent manages those. BM_SETCHECK
        // sends no BN_CLICKED, so the parent hears of one click only.
        if ((GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessageW(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// A completed click: the automatic types change their state, then the
// parent hears BN_CLICKED.
void Click(HWND hwnd) {
    ButtonState* s = State(hwnd);
    if (!s) return;
    switch (Type(hwnd)) {
        case BS_AUTOCHECKBOX: SetCheck(hwnd, *s, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
        // Steps through unchecked, checked and indeterminate: 0 to 1, 1 to 2, then (2 + 1) % 3
        // gives 0 again.
        case BS_AUTO3STATE: SetCheck(hwnd, *s, (s->check + 1) % 3); break;
        case BS_AUTORADIOBUTTON:
            SetCheck(hwnd, *s, BST_CHECKED);
            UncheckGroupSiblings(hwnd);
            break;
        default: break;
    }
    // This comes last because the parent may destroy the button while handling it; the state is
    // not touched afterwards.
    NotifyCommand(hwnd, BN_CLICKED);
}

// Shared by the marked buttons and the group box. DT_NOPREFIX makes an ampersand in the caption
// show as an ordinary character.
void DrawLabel(HDC dc, HWND hwnd, ButtonState& s, RECT r, UINT format) {
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    paint::Text(dc, r, WindowText(hwnd), format | DT_NOPREFIX, s.font.Get(),
                enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
}

void PaintPush(HDC dc, HWND hwnd, ButtonState& s, const RECT& client) {
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool isDefault = Type(hwnd) == BS_DEFPUSHBUTTON;
    paint::PushButton(dc, client, s.pressed, isDefault, enabled);
    const HFONT font = s.font.Get();
    // Disabled wins over pressed, so a disabled button keeps grey text even if BM_SETSTATE has
    // pushed it in.
    const COLORREF color = !enabled    ? GetSysColor(COLOR_GRAYTEXT)
                           : s.pressed ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                       : GetSysColor(COLOR_BTNTEXT);
    paint::Text(dc, client, WindowText(hwnd), DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, font, color);
    if (s.focused) {
        const int inset = 3 * Scale();
        const RECT f{client.left + inset, client.top + inset, client.right - inset, client.bottom - inset};
        paint::FocusMark(dc, f);
    }
}

void PaintMarked(HDC dc, HWND hwnd, ButtonState& s, const RECT& client, bool radio) {
    HBRUSH back = ParentBrush(hwnd, dc, WM_CTLCOLORBTN);
    FillRect(dc, &client, back);
    const int m = paint::MarkSize();
    const bool leftText = (Style(hwnd) & BS_LEFTTEXT) != 0;
    // Centres the mark vertically: a client height of 20 and a mark of 13 leave 7 pixels, and 7 /
    // 2 puts the top at 3.
    const int top = client.top + (client.bottom - client.top - m) / 2;
    // BS_LEFTTEXT moves the mark to the right edge and leaves the space before it to the text.
    const int boxLeft = leftText ? client.right - m : client.left;
    const RECT box{boxLeft, top, boxLeft + m, top + m};
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    if (radio) paint::RadioButton(dc, box, s.check == BST_CHECKED, enabled);
    else paint::CheckBox(dc, box, s.pressed && s.check == BST_UNCHECKED ? BST_UNCHECKED : s.check, enabled);
    const int gap = 4 * Scale();
    RECT text = leftText ? RECT{client.left, client.top, box.left - gap, client.bottom}
                         : RECT{box.right + gap, client.top, client.right, client.bottom};
    DrawLabel(dc, hwnd, s, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (s.focused) {
        const int w = paint::TextWidth(s.font.Get(), WindowText(hwnd));
        const int h = paint::LineHeight(s.font.Get());
        // The focus mark surrounds the text, not the whole control, and is centred on the same
        // line as the mark. With top 3, mark 13 and line height 15 it runs from 3 + 6 - 7 - 1 = 1
        // to 3 + 6 - 7 + 15 + 1 = 18.
        const RECT f{text.left - 1, top + m / 2 - h / 2 - 1, text.left + w + 1, top + m / 2 - h / 2 + h + 1};
        paint::FocusMark(dc, f);
    }
}

void PaintGroup(HDC dc, HWND hwnd, ButtonState& s, const RECT& client) {
    HBRUSH back = ParentBrush(hwnd, dc, WM_CTLCOLORBTN);
    FillRect(dc, &client, back);
    const int h = paint::LineHeight(s.font.Get());
    // The top edge runs through the middle of the caption line: a line height of 14 starts the
    // frame 7 pixels down.
    const RECT frame{client.left, client.top + h / 2, client.right, client.bottom};
    paint::Frame(dc, frame, GetSysColor(COLOR_WINDOWFRAME));
    const std::u16string text = WindowText(hwnd);
    if (text.empty()) return;
    const int w = paint::TextWidth(s.font.Get(), text);
    const int x = client.left + 6 * Scale();
    const RECT label{x - 2, client.top, x + w + 2, client.top + h};
    // Wipes the piece of frame behind the caption, with 2 pixels to spare on each side. It has to
    // follow the frame and precede the text.
    FillRect(dc, &label, back);
    DrawLabel(dc, hwnd, s, RECT{x, client.top, x + w, client.top + h}, DT_LEFT | DT_SINGLELINE);
}

void PaintOwnerDrawn(HDC dc, HWND hwnd, ButtonState& s, const RECT& client) {
    UINT state = 0;
    if (s.pressed) state |= ODS_SELECTED;
    if (s.focused) state |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd)) state |= ODS_DISABLED;
    // The structure lives on the stack and the device context belongs to the current paint. That
    // works because SendMessageW returns only after the parent has drawn.
    DRAWITEMSTRUCT di{ODT_BUTTON, static_cast<UINT>(ControlId(hwnd)), 0, ODA_DRAWENTIRE, state, hwnd, dc, client, 0};
    SendMessageW(GetParent(hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
}

// A group box is a frame around the controls it holds: a transparent
// window, which clips none of its siblings and lets taps through to what
// lies under it, wherever it stands in the z-order.
void MatchGroupBoxTransparency(HWND hwnd) {
    const LONG ex = GetWindowLongW(hwnd, GWL_EXSTYLE);
    // The flag is cleared as well as set, since BM_SETSTYLE can turn a group box into another
    // type.
    const LONG want = Type(hwnd) == BS_GROUPBOX ? (ex | WS_EX_TRANSPARENT) : (ex & ~WS_EX_TRANSPARENT);
    if (want != ex) SetWindowLongW(hwnd, GWL_EXSTYLE, want);
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even without a state, because they validate the window;
    // otherwise WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    if (ButtonState* s = State(hwnd)) {
        const DWORD t = Type(hwnd);
        if (t == BS_GROUPBOX) PaintGroup(dc, hwnd, *s, client);
        else if (t == BS_OWNERDRAW) PaintOwnerDrawn(dc, hwnd, *s, client);
        else if (IsCheckType(t)) PaintMarked(dc, hwnd, *s, client, false);
        else if (IsRadioType(t)) PaintMarked(dc, hwnd, *s, client, true);
        else PaintPush(dc, hwnd, *s, client);
    }
    EndPaint(hwnd, &ps);
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT c;
    GetClientRect(hwnd, &c);
    // The coordinates are signed: while the button holds the capture, a stylus left of or above it
    // gives negative values. The right and bottom edges count as outside.
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    return x >= c.left && x < c.right && y >= c.top && y < c.bottom;
}

LRESULT OnButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (Type(hwnd) == BS_GROUPBOX) {
        ForwardStylusToParent(hwnd, WM_LBUTTONDOWN, wParam, lParam);
        return 0;
    }
    // Moving the focus runs handlers of other windows, which may destroy this one. The state is
    // therefore fetched only afterwards and the window checked again.
    SetFocus(hwnd);
    ButtonState* s = State(hwnd);
    if (!s || !IsWindow(hwnd)) return 0;
    // With the capture, moves and the release arrive here even when the stylus has left the
    // button.
    SetCapture(hwnd);
    s->tracking = true;
    SetPressed(hwnd, *s, true);
    return 0;
}

LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (Type(hwnd) == BS_GROUPBOX) {
        ForwardStylusToParent(hwnd, WM_MOUSEMOVE, wParam, lParam);
        return 0;
    }
    ButtonState* s = State(hwnd);
    // Sliding off the button releases its look and sliding back presses it again; tracking goes on
    // in both cases.
    if (s && s->tracking) SetPressed(hwnd, *s, Inside(hwnd, lParam));
    return 0;
}

LRESULT OnButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (Type(hwnd) == BS_GROUPBOX) {
        ForwardStylusToParent(hwnd, WM_LBUTTONUP, wParam, lParam);
        return 0;
    }
    ButtonState* s = State(hwnd);
    if (!s || !s->tracking) return 0;
    const bool clicked = Inside(hwnd, lParam);
    // Tracking ends before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
    // and its handler would otherwise treat this as an interrupted press.
    s->tracking = false;
    SetPressed(hwnd, *s, false);
    if (GetCapture() == hwnd) ReleaseCapture();
    // A release outside the button abandons the click.
    if (clicked && IsWindow(hwnd)) Click(hwnd);
    return 0;
}

LRESULT OnKey(HWND hwnd, UINT message, WPARAM key) {
    ButtonState* s = State(hwnd);
    if (!s || key != VK_SPACE || Type(hwnd) == BS_GROUPBOX) return 0;
    if (message == WM_KEYDOWN) {
        // Key repeat brings further WM_KEYDOWN messages; they find everything set and change
        // nothing.
        s->spaceDown = true;
        SetPressed(hwnd, *s, true);
    } else if (s->spaceDown) {
        // The key state is reset before Click, since the parent's handler may move the focus or
        // destroy the button.
        s->spaceDown = false;
        SetPressed(hwnd, *s, false);
        Click(hwnd);
    }
    return 0;
}

void OnFocus(HWND hwnd, bool gained) {
    ButtonState* s = State(hwnd);
    if (!s) return;
    s->focused = gained;
    if (!gained) {
        // Losing the focus abandons a space press, so the later key release does not click.
        s->spaceDown = false;
        SetPressed(hwnd, *s, false);
    }
    Redraw(hwnd);
    // Only a BS_NOTIFY button reports focus changes. The call stands last because the parent may
    // react by destroying the button.
    if (Style(hwnd) & BS_NOTIFY) NotifyCommand(hwnd, gained ? BN_SETFOCUS : BN_KILLFOCUS);
}

LRESULT DialogCode(HWND hwnd) {
    const DWORD t = Type(hwnd);
    if (t == BS_GROUPBOX) return DLGC_STATIC;
    if (IsRadioType(t)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (t == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (IsPushType(t)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    // Check boxes end up here, having no more specific dialog code.
    return DLGC_BUTTON;
}

LRESULT OnSetStyle(HWND hwnd, WPARAM style, LPARAM redraw) {
    const DWORD old = Style(hwnd);
    // Only the low 16 bits, the button's own styles, are replaced; window styles such as WS_CHILD
    // and WS_TABSTOP stay. For example 0x50010000 with style 1 becomes 0x50010001.
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((old & ~0xFFFFu) | (static_cast<DWORD>(style) & 0xFFFFu)));
    MatchGroupBoxTransparency(hwnd);
    if (redraw) Redraw(hwnd);
    return 0;
}

void DumpButton(HWND hwnd, platform::WindowDumpDetails& details) {
    if (ButtonState* s = State(hwnd)) details.checked = s->check;
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            AttachState(hwnd, std::make_unique<ButtonState>());
            MatchGroupBoxTransparency(hwnd);
            return 0;
        case WM_DESTROY: DetachState<ButtonState>(hwnd); return 0;
        case WM_PAINT: OnPaint(hwnd); return 0;
        // Claims the background is erased, leaving the filling to WM_PAINT.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
        // The second of two quick taps arrives as a double click and has to count as a press of
        // its own.
        case WM_LBUTTONDBLCLK: return OnButtonDown(hwnd, wParam, lParam);
        case WM_MOUSEMOVE: return OnMouseMove(hwnd, wParam, lParam);
        case WM_LBUTTONUP: return OnButtonUp(hwnd, wParam, lParam);
        case WM_CAPTURECHANGED:
            // Another window took the capture, so the press ends without a click. After a normal
            // release tracking is already false and nothing happens.
            if (ButtonState* s = State(hwnd); s && s->tracking) {
                s->tracking = false;
                SetPressed(hwnd, *s, false);
            }
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP: return OnKey(hwnd, message, wParam);
        case WM_SETFOCUS: OnFocus(hwnd, true); return 0;
        case WM_KILLFOCUS: OnFocus(hwnd, false); return 0;
        case WM_ENABLE: Redraw(hwnd); return 0;
        case WM_SETTEXT: {
            const LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
            Redraw(hwnd);
            return r;
        }
        case WM_SETFONT:
            if (ButtonState* s = State(hwnd)) s->font.Set(reinterpret_cast<HFONT>(wParam));
            // The low word of lParam is the sender's request to redraw at once.
            if (LOWORD(lParam)) Redraw(hwnd);
            return 0;
        case WM_GETFONT: return State(hwnd) ? reinterpret_cast<LRESULT>(State(hwnd)->font.Raw()) : 0;
        case WM_GETDLGCODE: return DialogCode(hwnd);
        case BM_GETCHECK: return State(hwnd) ? State(hwnd)->check : 0;
        case BM_SETCHECK:
            if (ButtonState* s = State(hwnd)) SetCheck(hwnd, *s, static_cast<int>(wParam));
            return 0;
        case BM_GETSTATE: {
            const ButtonState* s = State(hwnd);
            if (!s) return 0;
            // Combines the check value with flag bits above it: checked and pushed gives 1 | 4 =
            // 5.
            return s->check | (s->pressed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
        }
        case BM_SETSTATE:
            if (ButtonState* s = State(hwnd)) SetPressed(hwnd, *s, wParam != 0);
            return 0;
        case BM_SETSTYLE: return OnSetStyle(hwnd, wParam, lParam);
        case BM_CLICK:
            // Goes straight to Click without showing the button pressed; a disabled button ignores
            // it.
            if (IsWindowEnabled(hwnd)) Click(hwnd);
            return 0;
        case BM_SETIMAGE: {
            ButtonState* s = State(hwnd);
            if (!s) return 0;
            const HANDLE old = s->image;
            s->image = reinterpret_cast<HANDLE>(lParam);
            Redraw(hwnd);
            // Returning the previous handle lets the caller free it.
            return reinterpret_cast<LRESULT>(old);
        }
        case BM_GETIMAGE: return State(hwnd) ? reinterpret_cast<LRESULT>(State(hwnd)->image) : 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterButton() {
    RegisterControlClass(WC_BUTTON, ButtonProc);
    platform::SetWindowDumpHook(WC_BUTTON, DumpButton);
}

}  // namespace controls
