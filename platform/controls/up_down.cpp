/*
 * Draws a pair of arrow buttons that step a number within a range and can keep it in step with a
 * neighbouring window, the buddy. Taps, the repeat timer and arrow keys, including those caught in
 * the buddy by BuddyProc, all go through Step, which asks the parent, moves the position, writes
 * the buddy's text and reports the scroll. The buddy's text may have been edited, so Step and
 * GetPos read it back first. SetBuddy installs and removes the hook and must run before the state
 * is detached. Calls to the parent may destroy the control, so the state is fetched again after
 * them.
 */
#include "controls/up_down.h"

#include "controls/control_base.h"
#include "controls/painter.h"

#include <platform/wide.h>

#include <algorithm>
#include <map>

namespace controls {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// A held button steps at once, again after 400 ms and then every 100 ms, so one second gives about
// 8 steps.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

// The range may run either way, so low can be the larger number; comparisons go through Lo and Hi.
// Every change of pos keeps it between those two.
struct UpDownState {
    int low = 100;  // the handheld's default range runs from 100 down to 0
    int high = 0;
    int pos = 0;
    int base = 10;
    HWND buddy = nullptr;
    WNDPROC buddyProc = nullptr;  // the buddy's own procedure while we hook its arrow keys
    int held = 0;                 // +1 up, -1 down, 0 none
};

// Buddy edit fields whose arrow keys step their up-down control.
std::map<HWND, HWND>& ArrowKeyBuddies() {
    // Maps buddy to up-down control, because BuddyProc is handed just the buddy's handle.
    static std::map<HWND, HWND> buddies;
    return buddies;
}

UpDownState* State(HWND hwnd) { return StateOf<UpDownState>(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
bool Horizontal(HWND hwnd) { return (Style(hwnd) & UDS_HORZ) != 0; }

int Lo(const UpDownState& s) { return std::min(s.low, s.high); }
int Hi(const UpDownState& s) { return std::max(s.low, s.high); }

std::u16string Format(const UpDownState& s, int value) {
    WCHAR buf[24];
    // In base 16, 255 becomes 0x00FF, and a negative value shows as its 32-bit pattern: -1 becomes
    // 0xFFFFFFFF.
    if (s.base == 16) swprintf(buf, 24, u"0x%04X", static_cast<unsigned>(value));
    else swprintf(buf, 24, u"%d", value);
    return buf;
}

void ShowInBuddy(HWND hwnd, UpDownState& s) {
    if (!s.buddy || !(Style(hwnd) & UDS_SETBUDDYINT) || !IsWindow(s.buddy)) return;
    SetWindowTextW(s.buddy, Format(s, s.pos).c_str());
}

// Reads the buddy's number into the position; false when it is not one.
bool ReadBuddy(HWND hwnd, UpDownState& s) {
    // With no text to read the stored position is the truth, which counts as success.
    if (!s.buddy || !(Style(hwnd) & UDS_SETBUDDYINT) || !IsWindow(s.buddy)) return true;
    std::u16string text = WindowText(s.buddy);
    // Accepts grouped digits: "1,234" reads as 1234.
    std::erase(text, u',');
    // Tested by itself, since wcstol would turn an empty text into 0 without leaving any character
    // unread.
    if (text.empty()) return false;
    LPWSTR end = nullptr;
    // Base 16 accepts an optional 0x prefix, so the text written by Format can be read back.
    const long v = wcstol(text.c_str(), &end, s.base == 16 ? 16 : 10);
    // The whole text must be a number inside the range; "12a" fails and the position keeps its old
    // value.
    if (!end || *end != 0 || v < Lo(s) || v > Hi(s)) return false;
    s.pos = static_cast<int>(v);
    return true;
}

void Align(HWND hwnd, UpDownState& s) {
    const DWORD style = Style(hwnd);
    if (!s.buddy || !(style & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT))) return;
    RECT b;
    GetWindowRect(s.buddy, &b);
    const HWND parent = GetParent(hwnd);
    POINT p[2] = {{b.left, b.top}, {b.right, b.bottom}};
    // GetWindowRect gives screen coordinates, while MoveWindow wants those of the parent's client
    // area.
    MapWindowPoints(nullptr, parent, p, 2);
    RECT mine;
    GetWindowRect(hwnd, &mine);
    const int w = mine.right - mine.left;
    const int h = p[1].y - p[0].y;
    // The control takes its width out of the buddy. A buddy from x 100 to 180 and a control 16
    // wide leave the buddy 64; aligned right, the control then stands at 164.
    const int buddyW = std::max(0, static_cast<int>(p[1].x - p[0].x) - w);
    if (style & UDS_ALIGNRIGHT) {
        MoveWindow(s.buddy, p[0].x, p[0].y, buddyW, h, TRUE);
        MoveWindow(hwnd, p[0].x + buddyW, p[0].y, w, h, TRUE);
    } else {
        MoveWindow(hwnd, p[0].x, p[0].y, w, h, TRUE);
        MoveWindow(s.buddy, p[0].x + w, p[0].y, buddyW, h, TRUE);
    }
}

LRESULT BuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam);

void SetBuddy(HWND hwnd, UpDownState& s, HWND buddy) {
    // The old buddy gets its own procedure back before the pointer to it is overwritten.
    if (s.buddy && s.buddyProc && IsWindow(s.buddy))
        SetWindowLongPtrW(s.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s.buddyProc));
    if (s.buddy) ArrowKeyBuddies().erase(s.buddy);
    s.buddy = buddy;
    s.buddyProc = nullptr;
    // A null buddy just detaches the old one, which is how OnDestroy uses it.
    if (!buddy) return;
    if (Style(hwnd) & UDS_ARROWKEYS) {
        // The original procedure and the map entry must be in place before the swap, because
        // BuddyProc needs both to pass messages on.
        s.buddyProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(buddy, GWLP_WNDPROC));
        ArrowKeyBuddies()[buddy] = hwnd;
        SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProc));
    }
    Align(hwnd, s);
}

// One step up (+1) or down (-1), as a tap or a key asks: UDN_DELTAPOS first
// (a non-zero answer refuses), then the new position, the buddy's text and
// WM_VSCROLL / WM_HSCROLL to the parent.
void Step(HWND hwnd, int direction) {
    UpDownState* s = State(hwnd);
    if (!s || !IsWindowEnabled(hwnd)) return;
    // A number the user has typed becomes the starting point; text that is not valid leaves the
    // last position.
    ReadBuddy(hwnd, *s);
    // With the default range, low 100 and high 0, up gives -1 and moves 50 to 49.
    const int delta = s->high >= s->low ? direction : -direction;  // "up" moves toward the upper end
    NMUPDOWN nm{};
    nm.iPos = s->pos;
    nm.iDelta = delta;
    bool alive = true;
    if (NotifyParent(hwnd, nm.hdr, UDN_DELTAPOS, &alive) || !alive) return;
    // The parent ran during the notification, so the state is looked up anew.
    s = State(hwnd);
    if (!s) return;
    // The delta is taken from nm because the parent may have changed it in its handler.
    int next = s->pos + nm.iDelta;
    // In a range of 0 to 10, a step up from 10 gives 11, which becomes 0 with UDS_WRAP and 10
    // without.
    if (next > Hi(*s)) next = (Style(hwnd) & UDS_WRAP) ? Lo(*s) : Hi(*s);
    if (next < Lo(*s)) next = (Style(hwnd) & UDS_WRAP) ? Hi(*s) : Lo(*s);
    // A step against the end of the range changes nothing, so neither the buddy nor the parent
    // hears of it.
    if (next == s->pos) return;
    s->pos = next;
    ShowInBuddy(hwnd, *s);
    // Changing the buddy's text can notify the parent, which may destroy the control in response.
    if (!IsWindow(hwnd)) return;
    // Just the low 16 bits of the position fit here; a handler that uses a wider range has to ask
    // with UDM_GETPOS32.
    SendMessageW(GetParent(hwnd), Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(next)), reinterpret_cast<LPARAM>(hwnd));
}

LRESULT BuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = ArrowKeyBuddies().find(buddy);
    if (it == ArrowKeyBuddies().end()) return DefWindowProcW(buddy, message, wParam, lParam);
    const HWND updown = it->second;
    UpDownState* s = State(updown);
    // Fetched before anything is handled, so WM_DESTROY still reaches the buddy's own procedure
    // after its map entry is erased.
    const WNDPROC original = s ? s->buddyProc : nullptr;
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        Step(updown, wParam == VK_UP ? 1 : -1);
        // The key stops here, so the buddy does not also move its caret.
        return 0;
    }
    if (message == WM_DESTROY) ArrowKeyBuddies().erase(buddy);
    return original ? CallWindowProcW(original, buddy, message, wParam, lParam)
                    : DefWindowProcW(buddy, message, wParam, lParam);
}

// +1 for the up (or right) half, -1 for the other.
int HalfAt(HWND hwnd, POINT p) {
    RECT c;
    GetClientRect(hwnd, &c);
    // The middle belongs to the right half: in a control 30 wide, x 14 gives -1 and x 15 gives +1.
    if (Horizontal(hwnd)) return p.x >= c.right / 2 ? 1 : -1;
    return p.y < c.bottom / 2 ? 1 : -1;
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT c;
    GetClientRect(hwnd, &c);
    UpDownState* s = State(hwnd);
    const bool horizontal = Horizontal(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // Split at the same midpoint as HalfAt, so the half drawn as pressed is the one that was hit.
    const RECT first =
        horizontal ? RECT{c.left, c.top, c.right / 2, c.bottom} : RECT{c.left, c.top, c.right, c.bottom / 2};
    const RECT second =
        horizontal ? RECT{c.right / 2, c.top, c.right, c.bottom} : RECT{c.left, c.bottom / 2, c.right, c.bottom};
    const RECT& up = horizontal ? second : first;
    const RECT& down = horizontal ? first : second;
    for (int dir : {1, -1}) {
        const RECT& r = dir == 1 ? up : down;
        const bool pressed = s && s->held == dir;
        paint::PushButton(dc, r, pressed, false, enabled);
        const COLORREF ink = GetSysColor(!enabled ? COLOR_GRAYTEXT : pressed ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
        paint::ArrowGlyph(dc, r,
                          horizontal ? (dir == 1 ? paint::Arrow::Right : paint::Arrow::Left)
                                     : (dir == 1 ? paint::Arrow::Up : paint::Arrow::Down),
                          ink);
    }
    EndPaint(hwnd, &ps);
}

LRESULT OnButtonDown(HWND hwnd, LPARAM lParam) {
    UpDownState* s = State(hwnd);
    if (!s) return 0;
    s->held = HalfAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    // Capture brings the release here even when the stylus has left the control.
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    // Comes last because it calls the parent, which may destroy the control; the state is not
    // touched afterwards.
    Step(hwnd, s->held);
    return 0;
}

LRESULT OnButtonUp(HWND hwnd) {
    UpDownState* s = State(hwnd);
    // A release without a press of ours, or after capture was lost, is ignored.
    if (!s || !s->held) return 0;
    s->held = 0;
    KillTimer(hwnd, kRepeatTimer);
    if (GetCapture() == hwnd) ReleaseCapture();
    InvalidateRect(hwnd, nullptr, FALSE);
    // Puts the user back in the buddy, ready to type. The focus change sends messages, hence the
    // window test that follows.
    if (s->buddy && IsWindow(s->buddy) && GetFocus() != s->buddy) SetFocus(s->buddy);
    if (!IsWindow(hwnd)) return 0;
    const UpDownState* now = State(hwnd);
    // SB_ENDSCROLL tells the parent that the run of steps is over and gives the final position.
    SendMessageW(GetParent(hwnd), Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(now->pos)), reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

void OnTimer(HWND hwnd) {
    UpDownState* s = State(hwnd);
    // A tick that was already queued when the button was released ends up here and makes no step.
    if (!s || !s->held) {
        KillTimer(hwnd, kRepeatTimer);
        return;
    }
    // Setting a timer with the same id replaces it, which turns the first long wait into the short
    // repeat interval.
    SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
    Step(hwnd, s->held);
}

LRESULT OnCreate(HWND hwnd, const CREATESTRUCTW& cs) {
    UpDownState* s = AttachState(hwnd, std::make_unique<UpDownState>());
    if (cs.style & UDS_AUTOBUDDY) {
        // The buddy is the control made just before this one.
        if (HWND prev = GetWindow(hwnd, GW_HWNDPREV)) SetBuddy(hwnd, *s, prev);
    }
    return 0;
}

void OnDestroy(HWND hwnd) {
    KillTimer(hwnd, kRepeatTimer);
    // Unhooks the buddy while buddyProc can still be read from the state.
    if (UpDownState* s = State(hwnd)) SetBuddy(hwnd, *s, nullptr);
    DetachState<UpDownState>(hwnd);
}

LRESULT SetPos(HWND hwnd, UpDownState& s, int pos) {
    const int old = s.pos;
    // The clamp needs its bounds in order, hence Lo and Hi: in the default range, 150 becomes 100.
    s.pos = std::clamp(pos, Lo(s), Hi(s));
    ShowInBuddy(hwnd, s);
    return old;
}

LRESULT GetPos(HWND hwnd, UpDownState& s, BOOL* error, bool wide) {
    const bool ok = ReadBuddy(hwnd, s);
    if (error) *error = ok ? FALSE : TRUE;
    if (wide) return s.pos;
    // The high word reports an error: position 5 returns 0x00000005, or 0x00010005 when the
    // buddy's text is not valid.
    return MAKELRESULT(static_cast<WORD>(s.pos), ok ? 0 : 1);
}

LRESULT UpDownMessage(HWND hwnd, UpDownState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case UDM_SETRANGE:
            // The upper end comes in the low word; both are signed 16-bit numbers, so negative
            // ranges work.
            s.high = static_cast<SHORT>(LOWORD(lParam));
            s.low = static_cast<SHORT>(HIWORD(lParam));
            // Keeps the position inside the new range, as the rest of the code expects.
            s.pos = std::clamp(s.pos, Lo(s), Hi(s));
            return 0;
        case UDM_SETRANGE32:
            s.low = static_cast<int>(wParam);
            s.high = static_cast<int>(lParam);
            s.pos = std::clamp(s.pos, Lo(s), Hi(s));
            return 0;
        case UDM_GETRANGE: return MAKELRESULT(static_cast<WORD>(s.high), static_cast<WORD>(s.low));
        case UDM_GETRANGE32:
            // Either pointer may be null when the caller wants just one end.
            if (auto* p = reinterpret_cast<int*>(wParam)) *p = s.low;
            if (auto* p = reinterpret_cast<int*>(lParam)) *p = s.high;
            return 0;
        case UDM_SETPOS: return SetPos(hwnd, s, static_cast<SHORT>(LOWORD(lParam)));
        case UDM_SETPOS32: return SetPos(hwnd, s, static_cast<int>(lParam));
        case UDM_GETPOS: return GetPos(hwnd, s, nullptr, false);
        case UDM_GETPOS32: return GetPos(hwnd, s, reinterpret_cast<BOOL*>(lParam), true);
        case UDM_SETBUDDY: {
            const HWND old = s.buddy;
            SetBuddy(hwnd, s, reinterpret_cast<HWND>(wParam));
            return reinterpret_cast<LRESULT>(old);
        }
        case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(s.buddy);
        case UDM_SETBASE: {
            // Another base is refused with 0, which cannot be mistaken for a previous base.
            if (wParam != 10 && wParam != 16) return 0;
            const int old = s.base;
            s.base = static_cast<int>(wParam);
            ShowInBuddy(hwnd, s);
            return old;
        }
        case UDM_GETBASE: return s.base;
        case UDM_SETACCEL: return TRUE;
        case UDM_GETACCEL: return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnCreate(hwnd, *reinterpret_cast<CREATESTRUCTW*>(lParam));
        case WM_DESTROY: OnDestroy(hwnd); return 0;
        case WM_PAINT: OnPaint(hwnd); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: return OnButtonDown(hwnd, lParam);
        case WM_LBUTTONUP: return OnButtonUp(hwnd);
        case WM_CAPTURECHANGED:
            // lParam names the window that takes the capture. Losing it to another window, or to
            // none, ends the press, so the repeat cannot run on without a release.
            if (UpDownState* s = State(hwnd); s && reinterpret_cast<HWND>(lParam) != hwnd) {
                s->held = 0;
                KillTimer(hwnd, kRepeatTimer);
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer) OnTimer(hwnd);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_UP || wParam == VK_DOWN) Step(hwnd, wParam == VK_UP ? 1 : -1);
            return 0;
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
        default:
            if (UpDownState* s = State(hwnd)) return UpDownMessage(hwnd, *s, message, wParam, lParam);
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterUpDown() { RegisterControlClass(UPDOWN_CLASS, UpDownProc); }

}  // namespace controls
