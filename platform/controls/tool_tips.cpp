/*
 * Pops up a short text beside a registered tool while the stylus stays pressed on it. Stylus
 * messages reach Relay from the owner through TTM_RELAYEVENT or from hooked tool windows through
 * SubclassProc. Relay records the pressed tool and starts a timer, and OnTimer then has ShowTip
 * measure, place and show the window; Hide undoes all of it. The state is attached to the tip
 * window from WM_CREATE to WM_DESTROY, while the hooks sit in one map shared by the tip controls.
 * Notifications are synchronous calls into the owner, who may change or destroy the control before
 * they return.
 */
#include "controls/tool_tips.h"

#include "controls/control_base.h"
#include "controls/painter.h"

#include <algorithm>
#include <map>
#include <vector>

namespace controls {

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;

struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    std::u16string text;
    bool callback = false;
    LPARAM data = 0;
};

// Both pending and shown are indexes into tools, with -1 for none, so code that removes a tool has
// to take them into account.
struct TipState {
    FontSlot font;
    std::vector<Tool> tools;
    bool active = true;
    int initialMs = 500;
    int autoPopMs = 5000;
    // Zero or less means a single line; a positive value is a width in pixels at which the text
    // wraps.
    int maxWidth = -1;
    int pending = -1;  // tool under the stylus, waiting to show
    int shown = -1;
    bool tracking = false;
    POINT trackAt{};
};

struct Subclassed {
    HWND tips;
    WNDPROC original;
};

// Keyed by the tool window, so a window has at most one hook and reports to one tip control.
std::map<HWND, Subclassed>& SubclassedTools() {
    static std::map<HWND, Subclassed> tools;
    return tools;
}

TipState* State(HWND hwnd) { return StateOf<TipState>(hwnd); }

bool SameTool(const Tool& t, HWND hwnd, UINT_PTR id) { return t.hwnd == hwnd && t.id == id; }

// Returns -1 for a null info too, so a caller that has checked the index may use info without a
// test of its own.
int FindTool(const TipState& s, const TOOLINFOW* info) {
    if (!info) return -1;
    for (size_t i = 0; i < s.tools.size(); ++i)
        if (SameTool(s.tools[i], info->hwnd, info->uId)) return static_cast<int>(i);
    return -1;
}

// The tool under a point given in `window`'s client coordinates.
int ToolAt(const TipState& s, HWND window, POINT p) {
    // The first match in the order of adding wins where tools overlap.
    for (size_t i = 0; i < s.tools.size(); ++i) {
        const Tool& t = s.tools[i];
        // With TTF_IDISHWND the id is itself a window and its whole client area is the tool; the
        // stored rect is not used.
        if (t.flags & TTF_IDISHWND) {
            const HWND toolWindow = reinterpret_cast<HWND>(t.id);
            if (toolWindow != window) continue;
            RECT c;
            GetClientRect(toolWindow, &c);
            if (p.x >= c.left && p.x < c.right && p.y >= c.top && p.y < c.bottom) return static_cast<int>(i);
        } else if (t.hwnd == window && p.x >= t.rect.left && p.x < t.rect.right && p.y >= t.rect.top &&
                   p.y < t.rect.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index must be valid. A callback tool has no text of its own, so its owner is asked anew at
// every call.
std::u16string TextOf(HWND hwnd, const TipState& s, int index) {
    const Tool& t = s.tools[static_cast<size_t>(index)];
    if (!t.callback) return t.text;
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = hwnd;
    info.hdr.idFrom = t.id;
    info.hdr.code = TTN_GETDISPINFOW;
    info.lParam = t.data;
    info.uFlags = t.flags;
    SendMessageW(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&info));
    // The owner may answer with a pointer or fill szText. Since info starts zeroed, an owner that
    // does not answer yields an empty text, and ShowTip then shows nothing.
    const WCHAR* text = info.lpszText && !IS_INTRESOURCE(info.lpszText) ? info.lpszText : info.szText;
    std::u16string out;
    for (int i = 0; text[i] && i < 1024; ++i) out.push_back(text[i]);
    return out;
}

void Notify(HWND hwnd, const Tool& t, UINT code) {
    NMHDR h{hwnd, t.id, code};
    SendMessageW(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&h));
}

// Also cancels a tip that is still waiting, but sends TTN_POP just when one was visible.
void Hide(HWND hwnd) {
    TipState* s = State(hwnd);
    if (!s) return;
    KillTimer(hwnd, kShowTimer);
    KillTimer(hwnd, kPopTimer);
    s->pending = -1;
    if (s->shown < 0) return;
    // A copy, since the owner may change the tool list while it handles the notification.
    const Tool tool = s->tools[static_cast<size_t>(s->shown)];
    // Cleared before the calls out, so a nested Hide returns at the test above and sends no second
    // TTN_POP.
    s->shown = -1;
    ShowWindow(hwnd, SW_HIDE);
    Notify(hwnd, tool, TTN_POP);
}

// Shows the tip of tool `index` below `anchor` (screen pixels), kept on the screen.
void ShowTip(HWND hwnd, int index, POINT anchor) {
    TipState* s = State(hwnd);
    if (!s || index < 0 || index >= static_cast<int>(s->tools.size())) return;
    const std::u16string text = TextOf(hwnd, *s, index);
    // The text callback may have destroyed the control, so the state is fetched again before use.
    if (!(s = State(hwnd)) || text.empty()) return;
    SetWindowTextW(hwnd, text.c_str());
    const int pad = 3 * Scale();
    RECT box{0, 0, s->maxWidth > 0 ? s->maxWidth : GetSystemMetrics(SM_CXSCREEN) - 2 * pad, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, s->font.Get());
    // DT_CALCRECT draws nothing; it sets box to the size the text needs in the font OnPaint uses.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_NOPREFIX | (s->maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    DeleteDC(dc);
    // Padding on both sides plus one pixel of frame on each: at scale 1 a text of 50 by 12 gives a
    // window of 58 by 20. OnPaint insets by the same 4 pixels, so the two must change together.
    const int w = box.right - box.left + 2 * pad + 2, h = box.bottom - box.top + 2 * pad + 2;
    const int x = std::clamp<int>(anchor.x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
    int y = anchor.y;
    // A tip that would run off the bottom goes above the anchor instead. With a screen height of
    // 320, scale 1, anchor y 310 and h 20, y becomes 310 - 20 - 24 = 266.
    if (y + h > GetSystemMetrics(SM_CYSCREEN)) y = std::max(0, static_cast<int>(anchor.y) - h - 24 * Scale());
    SetWindowPos(hwnd, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    s->shown = index;
    Notify(hwnd, s->tools[static_cast<size_t>(index)], TTN_SHOW);
    // TTN_SHOW may have destroyed the window, so IsWindow comes first and keeps the state from
    // being read after that. A tracked tip gets no timer and stays until it is told to go.
    if (IsWindow(hwnd) && !s->tracking) SetTimer(hwnd, kPopTimer, static_cast<UINT>(s->autoPopMs), nullptr);
}

void Relay(HWND hwnd, const MSG& m) {
    TipState* s = State(hwnd);
    if (!s || !s->active) return;
    const POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
    switch (m.message) {
        case WM_LBUTTONDOWN: {
            // Ends the previous tip and its timers before a new wait begins.
            Hide(hwnd);
            s->pending = ToolAt(*s, m.hwnd, p);
            if (s->pending >= 0) SetTimer(hwnd, kShowTimer, static_cast<UINT>(s->initialMs), nullptr);
            break;
        }
        case WM_MOUSEMOVE:
            // Leaving the tool cancels the wait. Once the tip is up pending is -1, so moving no
            // longer hides it; release or the pop timer does.
            if (s->pending >= 0 && ToolAt(*s, m.hwnd, p) != s->pending) Hide(hwnd);
            break;
        case WM_LBUTTONUP: Hide(hwnd); break;
        default: break;
    }
}

LRESULT SubclassProc(HWND tool, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = SubclassedTools().find(tool);
    if (it == SubclassedTools().end()) return DefWindowProcW(tool, message, wParam, lParam);
    // A copy, because Relay can lead to calls that erase this entry, and the original procedure is
    // still needed below.
    const Subclassed sub = it->second;
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && IsWindow(sub.tips)) {
        // Time and screen point stay zero; Relay reads just the window, the message and lParam.
        MSG m{tool, message, wParam, lParam, 0, {}};
        Relay(sub.tips, m);
    }
    if (message == WM_DESTROY) {
        // The hook is taken out before the window's own procedure sees WM_DESTROY, so no entry is
        // left behind for a handle that may be reused.
        SetWindowLongPtrW(tool, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sub.original));
        SubclassedTools().erase(tool);
    }
    return CallWindowProcW(sub.original, tool, message, wParam, lParam);
}

void Subclass(HWND tips, HWND tool) {
    // Hooking a window twice would store SubclassProc as its own original, and it would then call
    // itself without end.
    if (!IsWindow(tool) || SubclassedTools().count(tool)) return;
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(tool, GWLP_WNDPROC));
    // The entry goes in before the procedure is swapped; without it SubclassProc would send
    // messages to DefWindowProcW instead of the tool's own procedure.
    SubclassedTools()[tool] = Subclassed{tips, original};
    SetWindowLongPtrW(tool, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
}

void Unsubclass(HWND tips) {
    for (auto it = SubclassedTools().begin(); it != SubclassedTools().end();) {
        if (it->second.tips == tips) {
            // A window that is already gone just loses its entry.
            if (IsWindow(it->first))
                SetWindowLongPtrW(it->first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.original));
            it = SubclassedTools().erase(it);
        } else {
            ++it;
        }
    }
}

void ReadTool(Tool& t, const TOOLINFOW& info) {
    t.flags = info.uFlags;
    t.hwnd = info.hwnd;
    t.id = info.uId;
    t.rect = info.rect;
    t.data = info.lParam;
    // LPSTR_TEXTCALLBACKW is a marker, not a string, so it must be recognised before the pointer
    // is read. A null pointer or a resource number is stored as empty text.
    t.callback = info.lpszText == LPSTR_TEXTCALLBACKW;
    if (!t.callback)
        t.text = info.lpszText && !IS_INTRESOURCE(info.lpszText) ? std::u16string(info.lpszText) : std::u16string();
}

void WriteTool(const Tool& t, TOOLINFOW& info) {
    info.uFlags = t.flags;
    info.hwnd = t.hwnd;
    info.uId = t.id;
    info.rect = t.rect;
    info.lParam = t.data;
    // For plain text the caller supplies the buffer in lpszText; a null pointer means the text is
    // not wanted.
    if (t.callback) info.lpszText = LPSTR_TEXTCALLBACKW;
    else if (info.lpszText && !IS_INTRESOURCE(info.lpszText)) CopyOut(t.text, info.lpszText, 80);
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT c;
    GetClientRect(hwnd, &c);
    paint::FillSys(dc, c, COLOR_INFOBK);
    paint::Frame(dc, c, GetSysColor(COLOR_WINDOWFRAME));
    if (TipState* s = State(hwnd)) {
        const int pad = 3 * Scale() + 1;
        const RECT text{c.left + pad, c.top + pad, c.right - pad, c.bottom - pad};
        // The text is the one ShowTip set on the window, so painting does not ask the owner again.
        // The wrap flags must match those used for measuring.
        paint::Text(dc, text, WindowText(hwnd), DT_NOPREFIX | (s->maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE),
                    s->font.Get(), GetSysColor(COLOR_INFOTEXT));
    }
    EndPaint(hwnd, &ps);
}

LRESULT TipMessage(HWND hwnd, TipState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    // Meaningful for the messages that carry a tool; in others lParam is a number or another
    // structure, and info must not be followed.
    auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
    switch (message) {
        case TTM_ADDTOOLW: {
            if (!info) return FALSE;
            Tool t;
            ReadTool(t, *info);
            const int existing = FindTool(s, info);
            // Adding a tool with the same window and id replaces the old one in place, so the
            // indexes stay valid.
            if (existing >= 0) s.tools[static_cast<size_t>(existing)] = t;
            else s.tools.push_back(t);
            if (t.flags & TTF_SUBCLASS)
                Subclass(hwnd, (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd);
            return TRUE;
        }
        case TTM_DELTOOLW: {
            const int i = FindTool(s, info);
            if (i < 0) return 0;
            // Must come before the erase, since Hide still looks up the shown tool by its index.
            if (s.shown == i || s.pending == i) Hide(hwnd);
            s.tools.erase(s.tools.begin() + i);
            // Tools behind the removed one move down: with tool 2 shown, deleting tool 0 makes it
            // tool 1.
            if (s.shown > i) --s.shown;
            return 0;
        }
        case TTM_NEWTOOLRECTW: {
            const int i = FindTool(s, info);
            if (i >= 0) s.tools[static_cast<size_t>(i)].rect = info->rect;
            return 0;
        }
        case TTM_GETTOOLINFOW: {
            const int i = FindTool(s, info);
            if (i < 0) return FALSE;
            WriteTool(s.tools[static_cast<size_t>(i)], *info);
            return TRUE;
        }
        case TTM_SETTOOLINFOW:
        case TTM_UPDATETIPTEXTW: {
            const int i = FindTool(s, info);
            if (i < 0) return 0;
            Tool& t = s.tools[static_cast<size_t>(i)];
            if (message == TTM_SETTOOLINFOW) ReadTool(t, *info);
            else {
                // Replaces the text alone; the flags, rectangle and data keep their values.
                t.callback = info->lpszText == LPSTR_TEXTCALLBACKW;
                if (!t.callback) t.text = info->lpszText ? std::u16string(info->lpszText) : std::u16string();
            }
            if (s.shown == i) SetWindowTextW(hwnd, TextOf(hwnd, s, i).c_str()), InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        case TTM_GETTEXTW: {
            const int i = FindTool(s, info);
            if (i < 0 || !info->lpszText) return 0;
            // wParam is the size of the caller's buffer; zero stands for 80.
            CopyOut(TextOf(hwnd, s, i), info->lpszText, wParam ? static_cast<int>(wParam) : 80);
            return 0;
        }
        case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s.tools.size());
        case TTM_ACTIVATE:
            s.active = wParam != 0;
            if (!s.active) Hide(hwnd);
            return 0;
        case TTM_POP: Hide(hwnd); return 0;
        case TTM_RELAYEVENT:
            if (const auto* m = reinterpret_cast<const MSG*>(lParam)) Relay(hwnd, *m);
            return 0;
        case TTM_SETDELAYTIME: {
            // Read as a signed 16-bit number so that -1 arrives as negative and can ask for the
            // defaults below.
            const int ms = static_cast<SHORT>(LOWORD(lParam));
            if (wParam == TTDT_INITIAL) s.initialMs = std::max(0, ms);
            else if (wParam == TTDT_AUTOPOP) s.autoPopMs = std::max(0, ms);
            else if (wParam == TTDT_AUTOMATIC) {
                // One value sets both delays: 300 gives 300 ms to appear and 3000 ms to stay,
                // while -1 restores 500 and 5000.
                s.initialMs = ms < 0 ? 500 : ms;
                s.autoPopMs = ms < 0 ? 5000 : ms * 10;
            }
            return 0;
        }
        case TTM_SETMAXTIPWIDTH: {
            const int old = s.maxWidth;
            s.maxWidth = static_cast<int>(lParam);
            return old;
        }
        case TTM_TRACKACTIVATE: {
            const int i = FindTool(s, info);
            if (!wParam) {
                s.tracking = false;
                Hide(hwnd);
            } else if (i >= 0) {
                // Set before ShowTip, which starts the pop timer unless tracking is on.
                s.tracking = true;
                ShowTip(hwnd, i, s.trackAt);
            }
            return 0;
        }
        case TTM_TRACKPOSITION:
            // Kept even while nothing is shown, because TTM_TRACKACTIVATE places the tip at the
            // last position given.
            s.trackAt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (s.tracking && s.shown >= 0)
                SetWindowPos(hwnd, HWND_TOPMOST, s.trackAt.x, s.trackAt.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
            return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void OnTimer(HWND hwnd, UINT_PTR id) {
    TipState* s = State(hwnd);
    if (!s) return;
    // Windows timers repeat, so each is stopped at its first tick.
    KillTimer(hwnd, id);
    if (id == kPopTimer) {
        Hide(hwnd);
        return;
    }
    const int index = s->pending;
    // Cleared before showing, so that later stylus moves are not taken for leaving a waiting tool.
    s->pending = -1;
    if (index < 0) return;
    // Below the tool, at the stylus.
    const Tool& t = s->tools[static_cast<size_t>(index)];
    RECT r = t.rect;
    if (t.flags & TTF_IDISHWND) GetClientRect(reinterpret_cast<HWND>(t.id), &r);
    const HWND window = (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd;
    // Two pixels under the tool's lower left corner: a rectangle from (10, 0) to (50, 20) gives
    // (10, 22), in client coordinates until ClientToScreen converts it.
    POINT anchor{r.left, r.bottom + 2};
    ClientToScreen(window, &anchor);
    ShowTip(hwnd, index, anchor);
}

}  // namespace

LRESULT ToolTipsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: AttachState(hwnd, std::make_unique<TipState>()); return 0;
        case WM_DESTROY:
            KillTimer(hwnd, kShowTimer);
            KillTimer(hwnd, kPopTimer);
            // Tool windows get their own procedures back while the tip window still exists, so no
            // hook is left pointing to it.
            Unsubclass(hwnd);
            DetachState<TipState>(hwnd);
            return 0;
        case WM_PAINT: OnPaint(hwnd); return 0;
        // OnPaint fills the whole client area, so erasing first would just add flicker.
        case WM_ERASEBKGND: return 1;
        case WM_TIMER: OnTimer(hwnd, wParam); return 0;
        case WM_LBUTTONDOWN: Hide(hwnd); return 0;  // a tap on the tip closes it
        case WM_MOUSEACTIVATE: return 3;            // never takes the activation
        case WM_SETFONT:
            if (TipState* s = State(hwnd)) s->font.Set(reinterpret_cast<HFONT>(wParam));
            return 0;
        case WM_GETFONT: return State(hwnd) ? reinterpret_cast<LRESULT>(State(hwnd)->font.Raw()) : 0;
        default:
            // Messages that arrive before WM_CREATE find no state and take the default path.
            if (TipState* s = State(hwnd)) return TipMessage(hwnd, *s, message, wParam, lParam);
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterToolTips() { RegisterControlClass(TOOLTIPS_CLASS, ToolTipsProc, CS_GLOBALCLASS); }

}  // namespace controls
