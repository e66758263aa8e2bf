/*
 * Sets up and moves dialogs: it answers questions about the main window and screen through an
 * installed host, frames full-screen dialogs with the shell, lays out their controls, drags small
 * ones by stylus, and supplies fonts and help. The host, the drag and the fonts each sit in one
 * function-local static, not in a record per dialog. A layout needs Init, then Anchor for the
 * bottom controls, then Place, which is run again after a resize such as one FitDialogToInputPanel
 * reports.
 */
#include "ui/dialog_frame.h"

#include "base/device_queries.h"
#include "base/path_helpers.h"
#include "settings/settings_vars.h"

#include <platform/api.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace {

DialogHost& Host() {
    static DialogHost host;
    return host;
}

}  // namespace

void SetDialogHost(DialogHost host) { Host() = std::move(host); }

// Calling an empty std::function throws, so each host member is tested before use, here and in the
// two functions below.
HWND DialogMainWindow() { return Host().mainWindow ? Host().mainWindow() : nullptr; }

int DialogScreenWidth() { return Host().screenWidth ? Host().screenWidth() : GetSystemMetrics(SM_CXSCREEN); }

bool DialogWorkArea(RECT& out) { return Host().dialogRect && Host().dialogRect(out); }

// A failed menu bar does not stop the set-up: the shell initialisation and the task bar step still
// run, and only the result tells. In that case SHIDIF_EMPTYMENU stays in the flags if the caller
// gave it.
bool SetUpFullScreenDialog(HWND dialog, int menuBarId, DWORD menuBarFlags, DWORD dialogFlags) {
    SHMENUBARINFO mb{};
    mb.cbSize = sizeof mb;
    mb.hwndParent = dialog;
    mb.dwFlags = menuBarFlags;
    mb.nToolBarId = static_cast<UINT>(menuBarId);
    const bool barMade = SHCreateMenuBar(&mb) != FALSE;

    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dialog;
    // The shell's empty menu bar would cover the dialog's own one.
    init.dwFlags = barMade ? dialogFlags & ~static_cast<DWORD>(SHIDIF_EMPTYMENU) : dialogFlags;
    const bool initialised = SHInitDialog(&init) != FALSE;

    ShowTaskBarForDialog();
    return barMade && initialised;
}

void HideDoneButton(HWND dialog) {
    SHDoneButton(dialog, SHDB_HIDE);
    SetWindowLongW(dialog, GWL_STYLE, GetWindowLongW(dialog, GWL_STYLE) | static_cast<LONG>(WS_NONAVDONEBUTTON));
    InvalidateRect(dialog, nullptr, TRUE);
    UpdateWindow(dialog);
}

void ShowTaskBarForDialog() {
    if (config::fullscreen) SHFullScreen(DialogMainWindow(), SHFS_SHOWTASKBAR);
}

bool FitDialogToInputPanel(HWND dialog, UINT message, WPARAM wParam) {
    if (message != WM_SETTINGCHANGE || wParam != SPI_SETSIPINFO) return false;
    RECT r{};
    if (!DialogWorkArea(r)) return false;
    MoveWindow(dialog, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    SetWindowLongW(dialog, GWL_STYLE, GetWindowLongW(dialog, GWL_STYLE) & ~static_cast<LONG>(WS_VSCROLL));
    return true;
}

namespace {

// One drag at a time: only one small dialog is open at once.
struct DragState {
    RECT start{};    // the dialog's window rectangle at stylus-down
    POINT offset{};  // the stylus from the rectangle's top-left corner
};

DragState& Drag() {
    static DragState state;
    return state;
}

POINT ScreenPoint(HWND dialog, LPARAM lParam) {
    // lParam is relative to the dialog, which moves during the drag, so positions are compared
    // between messages in screen coordinates.
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(dialog, &p);
    return p;
}

}  // namespace

// The mouse capture doubles as the sign that a drag is under way: stylus-down takes it, and moves
// without it are swallowed but shift nothing. Example: a dialog at (10, 20) touched at (15, 28)
// stores the offset (5, 8); the stylus at (50, 60) then puts its corner at (45, 52).
bool DialogDragHandler(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            SetCapture(dialog);
            DragState& d = Drag();
            GetWindowRect(dialog, &d.start);
            const POINT p = ScreenPoint(dialog, lParam);
            d.offset = POINT{p.x - d.start.left, p.y - d.start.top};
            return true;
        }
        case WM_MOUSEMOVE: {
            if (GetCapture() != dialog) return true;
            const DragState& d = Drag();
            const POINT p = ScreenPoint(dialog, lParam);
            MoveWindow(dialog, p.x - d.offset.x, p.y - d.offset.y, d.start.right - d.start.left,
                       d.start.bottom - d.start.top, TRUE);
            // Paint what the move uncovered now, not after the drag.
            UpdateWindow(dialog);
            HWND below = DialogMainWindow();
            if (!below) below = GetWindow(dialog, GW_OWNER);
            if (below) UpdateWindow(below);
            return true;
        }
        case WM_LBUTTONUP:
            if (GetCapture() == dialog) ReleaseCapture();
            return true;
        default: return false;
    }
}

namespace {

// A child's rectangle in its dialog's client coordinates.
RECT RectInDialog(HWND dialog, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&r), 2);
    return r;
}

}  // namespace

void DialogLayout_c::Init(HWND dialog, HWND mainControl) {
    dialog_ = dialog;
    main_ = mainControl;
    anchored_.clear();
    const int scale = IsHighResolution() ? 2 : 1;
    verticalMargin_ = 4 * scale;
    horizontalMargin_ = 1 * scale;
}

void DialogLayout_c::Anchor(HWND control) { anchored_.push_back(control); }

// Every anchored control gets the same bottom line, so the tallest sets the space left for the
// main control. In a client area 300 pixels high with margin 4 the line is 296; a 20 pixel button
// gets top 276, and a main control with top 30 becomes 276 - 4 - 30 = 242 high. With nothing
// anchored, 296 stands in for 276.
void DialogLayout_c::Place() const {
    if (!dialog_) return;
    RECT client{};
    GetClientRect(dialog_, &client);
    const int bottom = client.bottom - verticalMargin_;
    std::optional<int> smallestTop;
    for (HWND control : anchored_) {
        const RECT r = RectInDialog(dialog_, control);
        const int height = r.bottom - r.top;
        const int top = bottom - height;
        MoveWindow(control, r.left, top, r.right - r.left, height, TRUE);
        smallestTop = smallestTop ? std::min(*smallestTop, top) : top;
    }
    if (!main_) return;
    const RECT m = RectInDialog(dialog_, main_);
    const int width = client.right - client.left - 2 * horizontalMargin_;
    const int height = smallestTop.value_or(bottom) - verticalMargin_ - m.top;
    MoveWindow(main_, m.left, m.top, width, std::max(height, 0), TRUE);
}

int ColumnWidth(double fraction) {
    const int usable = DialogScreenWidth() - (IsHighResolution() ? 40 : 20);
    return static_cast<int>(std::lround(usable * fraction));
}

void OpenHelp(std::u16string_view anchor) {
    // CreateProcessW may write to its command line, so it gets this string's own buffer.
    std::u16string commandLine = u"file:KRV.htm#";
    commandLine.append(anchor);
    PROCESS_INFORMATION info{};
    if (CreateProcessW(u"peghelp.exe", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                       &info)) {
        if (info.hThread) CloseHandle(info.hThread);
        if (info.hProcess) CloseHandle(info.hProcess);
    }
}

namespace {

struct Fonts {
    HFONT bold = nullptr;
    HFONT normal = nullptr;
};

Fonts& TheFonts() {
    static Fonts fonts;
    return fonts;
}

HFONT MakeFont(LONG weight) {
    LOGFONTW lf{};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
    lf.lfHeight = IsHighResolution() ? 26 : 13;
    lf.lfWidth = 0;
    lf.lfWeight = weight;
    return CreateFontIndirectW(&lf);
}

}  // namespace

bool CreateDialogFonts() {
    DeleteDialogFonts();
    Fonts& f = TheFonts();
    f.bold = MakeFont(FW_BOLD);
    f.normal = MakeFont(FW_NORMAL);
    return f.bold && f.normal;
}

void DeleteDialogFonts() {
    Fonts& f = TheFonts();
    if (f.bold) DeleteObject(f.bold);
    if (f.normal) DeleteObject(f.normal);
    // Null handles make a second call do nothing and the getters create the fonts again.
    f = {};
}

HFONT BoldDialogFont() {
    // After a failed creation the handle stays null, so the next call tries again.
    if (!TheFonts().bold) CreateDialogFonts();
    return TheFonts().bold;
}

HFONT NormalDialogFont() {
    if (!TheFonts().normal) CreateDialogFonts();
    return TheFonts().normal;
}

void SetBoldDialogFont(HWND dialog, int controlId) {
    // The control uses the font without owning it, so the font must not be deleted while the
    // control still draws with it.
    SendDlgItemMessageW(dialog, controlId, WM_SETFONT, reinterpret_cast<WPARAM>(BoldDialogFont()), TRUE);
}
