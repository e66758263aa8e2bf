/*
 * Draws a label, icon, filled rectangle or frame according to the type bits of the window style,
 * or lets the parent draw it. StaticProc keeps a StaticState with the font and icon from WM_CREATE
 * to WM_DESTROY, and changes to text, font, icon or enabled state lead to OnPaint through
 * InvalidateRect. The text itself stays with the window, not in the state. Stylus messages either
 * become STN notifications or pass to the parent, depending on SS_NOTIFY.
 */
#include "controls/static_control.h"

#include "controls/control_base.h"
#include "controls/painter.h"

namespace controls {

namespace {

struct StaticState {
    FontSlot font;
    HICON icon = nullptr;
};

StaticState* State(HWND hwnd) { return StateOf<StaticState>(hwnd); }

// For an icon, lpszName may be a resource name or an integer id packed into the pointer; an
// integer id is not readable text, hence the separate test after loading.
LRESULT OnCreate(HWND hwnd, const CREATESTRUCTW& cs) {
    auto s = AttachState(hwnd, std::make_unique<StaticState>());
    if ((static_cast<DWORD>(cs.style) & SS_TYPEMASK) == SS_ICON && cs.lpszName) {
        // An icon static names its icon resource in its text.
        s->icon = LoadIconW(cs.hInstance, cs.lpszName);
        if (IS_INTRESOURCE(cs.lpszName)) SetWindowTextW(hwnd, u"");
    }
    return 0;
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // May be null, so the icon and font uses below check it; the rectangle and frame types do not
    // need it.
    StaticState* s = State(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const DWORD type = style & SS_TYPEMASK;
    switch (type) {
        case SS_BLACKRECT: paint::FillSys(dc, client, COLOR_WINDOWFRAME); break;
        case SS_GRAYRECT: paint::FillSys(dc, client, COLOR_BTNSHADOW); break;
        case SS_WHITERECT: paint::FillSys(dc, client, COLOR_WINDOW); break;
        // The frame types draw only the edge and leave the inside as it is.
        case SS_BLACKFRAME: paint::Frame(dc, client, GetSysColor(COLOR_WINDOWFRAME)); break;
        case SS_GRAYFRAME: paint::Frame(dc, client, GetSysColor(COLOR_BTNSHADOW)); break;
        case SS_WHITEFRAME: paint::Frame(dc, client, GetSysColor(COLOR_WINDOW)); break;
        // The parent draws into this control's own dc while WM_DRAWITEM is being handled, so the
        // structure can live on the stack and the send must come before EndPaint.
        case SS_OWNERDRAW: {
            DRAWITEMSTRUCT di{ODT_STATIC,
                              static_cast<UINT>(ControlId(hwnd)),
                              0,
                              ODA_DRAWENTIRE,
                              IsWindowEnabled(hwnd) ? 0u : static_cast<UINT>(ODS_DISABLED),
                              hwnd,
                              dc,
                              client,
                              0};
            SendMessageW(GetParent(hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
            break;
        }
        default: {
            // The parent is asked for its brush first, because its WM_CTLCOLORSTATIC handler may
            // set the text colour that is then read back from `dc`. A disabled control ignores
            // that colour and uses grey.
            HBRUSH back = ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC);
            const COLORREF textColor = IsWindowEnabled(hwnd) ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
            FillRect(dc, &client, back);
            if (type == SS_ICON) {
                // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
                if (s && s->icon) DrawIconEx(dc, 0, 0, s->icon, 0, 0, 0, nullptr, DI_NORMAL);
                break;
            }
            UINT format = DT_NOPREFIX;
            if (type == SS_CENTER) format |= DT_CENTER | DT_WORDBREAK;
            else if (type == SS_RIGHT) format |= DT_RIGHT | DT_WORDBREAK;
            else if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) format |= DT_SINGLELINE;
            else format |= DT_WORDBREAK;
            // DT_VCENTER works only together with DT_SINGLELINE, so centring gives up word
            // wrapping.
            if (style & SS_CENTERIMAGE)
                format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
            paint::Text(dc, client, WindowText(hwnd), format,
                        s ? s->font.Get() : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), textColor);
            break;
        }
    }
    EndPaint(hwnd, &ps);
}

LRESULT OnStylus(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    if (!(style & SS_NOTIFY)) {
        ForwardStylusToParent(hwnd, message, wParam, lParam);
        return 0;
    }
    // With SS_NOTIFY the click is reported on release, and the press and moves end here without
    // reaching the parent.
    if (message == WM_LBUTTONUP) NotifyCommand(hwnd, STN_CLICKED);
    else if (message == WM_LBUTTONDBLCLK) NotifyCommand(hwnd, STN_DBLCLK);
    return 0;
}

}  // namespace

void ForwardStylusToParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // A label at (10, 20) in its parent turns (3, 4) into (13, 24). Negative coordinates survive
    // the casts to WORD, since GET_X_LPARAM and GET_Y_LPARAM read the words back as signed.
    MapWindowPoints(hwnd, parent, &p, 1);
    SendMessageW(parent, message, wParam, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnCreate(hwnd, *reinterpret_cast<CREATESTRUCTW*>(lParam));
        case WM_DESTROY: DetachState<StaticState>(hwnd); return 0;
        case WM_PAINT: OnPaint(hwnd); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETTEXT: {
            // The default handler stores the new text first; the repaint then reads it from the
            // window.
            const LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
        case WM_SETFONT:
            if (StaticState* s = State(hwnd)) s->font.Set(reinterpret_cast<HFONT>(wParam));
            if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return State(hwnd) ? reinterpret_cast<LRESULT>(State(hwnd)->font.Raw()) : 0;
        case STM_SETICON:
        case STM_SETIMAGE: {
            StaticState* s = State(hwnd);
            if (!s) return 0;
            const HICON old = s->icon;
            // STM_SETICON carries the handle in wParam, STM_SETIMAGE in lParam. The previous
            // handle goes back to the caller, and this control does not destroy it.
            s->icon = reinterpret_cast<HICON>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
            InvalidateRect(hwnd, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(old);
        }
        case STM_GETICON:
        case STM_GETIMAGE: return State(hwnd) ? reinterpret_cast<LRESULT>(State(hwnd)->icon) : 0;
        case WM_GETDLGCODE: return DLGC_STATIC;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE: return OnStylus(hwnd, message, wParam, lParam);
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterStatic() { RegisterControlClass(WC_STATIC, StaticProc); }

}  // namespace controls
