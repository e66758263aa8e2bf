#include "shell/window_layout.h"

#include "pane/file_panel.h"
#include "settings/settings_vars.h"
#include "shell/shell_state.h"

#include <platform/api.h>

#include <algorithm>

namespace {

struct SplitterGdi {
    HPEN border = nullptr;
    HBRUSH fill = nullptr;
    HBRUSH pressed = nullptr;
};
SplitterGdi g_splitter;

void DeleteSplitterGdi() {
    if (g_splitter.border) DeleteObject(g_splitter.border);
    if (g_splitter.fill) DeleteObject(g_splitter.fill);
    if (g_splitter.pressed) DeleteObject(g_splitter.pressed);
    g_splitter = {};
}

int Thickness() { return std::max(config::splitter_thickness, 0); }

// The panes on either side of the splitter, or one of them over the whole
// client area when it is maximized.
void PlacePanes() {
    ShellState& s = Shell();
    const int w = s.clientWidth;
    const int h = s.clientHeight;
    const int t = Thickness();
    FilePanel_c* p1 = s.pane1;
    FilePanel_c* p2 = s.pane2;
    if (p1 && p1->IsMaximized()) {
        p1->SetRect(RECT{0, 0, w, h});
        if (p2 && p2->Window()) ShowWindow(p2->Window(), SW_HIDE);
        if (s.splitter) ShowWindow(s.splitter, SW_HIDE);
        return;
    }
    if (p2 && p2->IsMaximized()) {
        p2->SetRect(RECT{0, 0, w, h});
        if (p1 && p1->Window()) ShowWindow(p1->Window(), SW_HIDE);
        if (s.splitter) ShowWindow(s.splitter, SW_HIDE);
        return;
    }
    RECT first{}, bar{}, second{};
    if (PanesSideBySide()) {
        const int x = config::splitter_x;
        first = {0, 0, x, h};
        bar = {x, 0, x + t, h};
        second = {x + t, 0, w, h};
    } else {
        const int y = config::splitter_y;
        first = {0, 0, w, y};
        bar = {0, y, w, y + t};
        second = {0, y + t, w, h};
    }
    if (p1) {
        p1->SetRect(first);
        if (p1->Window()) ShowWindow(p1->Window(), SW_SHOW);
    }
    if (p2) {
        p2->SetRect(second);
        if (p2->Window()) ShowWindow(p2->Window(), SW_SHOW);
    }
    if (s.splitter) {
        MoveWindow(s.splitter, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, TRUE);
        ShowWindow(s.splitter, SW_SHOW);
    }
}

}  // namespace

bool PanesSideBySide() {
    if (config::pane_force_layout == 0) return false;
    if (config::pane_force_layout == 1) return true;
    return Shell().screenWidth > Shell().screenHeight;
}

bool ApplyWindowGeometry() {
    ShellState& s = Shell();
    if (!s.mainWindow) return false;
    RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (config::fullscreen) {
        SHFullScreen(s.mainWindow, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
    } else {
        SHFullScreen(s.mainWindow, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON);
        SIPINFO sip{};
        sip.cbSize = sizeof sip;
        if (SipGetInfo(&sip)) r = sip.rcVisibleDesktop;
    }
    if (!MoveWindow(s.mainWindow, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE)) return false;
    RECT client;
    GetClientRect(s.mainWindow, &client);
    s.clientWidth = client.right;
    s.clientHeight = client.bottom;
    PlacePanes();
    return true;
}

void PositionSplitter(bool centre) {
    ShellState& s = Shell();
    const int t = Thickness();
    const bool sideBySide = PanesSideBySide();
    int& position = sideBySide ? config::splitter_x : config::splitter_y;
    const int extent = sideBySide ? s.clientWidth : s.clientHeight;
    if (centre) position = extent / 2 - t / 2;
    position = std::clamp(position, 0, std::max(extent - t, 0));
    PlacePanes();
}

bool CreateSplitter(HWND parent) {
    Shell().splitter = CreateWindowExW(0, u"SplitterClass", u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                                       nullptr, Shell().instance, nullptr);
    RecreateSplitterBrushes();
    return Shell().splitter != nullptr;
}

void DestroySplitter() {
    DeleteSplitterGdi();
    if (Shell().splitter) DestroyWindow(Shell().splitter);
    Shell().splitter = nullptr;
}

void RecreateSplitterBrushes() {
    DeleteSplitterGdi();
    g_splitter.border = CreatePen(PS_SOLID, 1, colors::splitter_border);
    g_splitter.fill = CreateSolidBrush(colors::splitter_fill);
    g_splitter.pressed = CreateSolidBrush(colors::splitter_pressed);
    if (Shell().splitter) InvalidateRect(Shell().splitter, nullptr, FALSE);
}

LRESULT SplitterWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HGDIOBJ oldPen = SelectObject(dc, g_splitter.border);
        HGDIOBJ oldBrush = SelectObject(dc, g_splitter.fill);
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void MaximizePane(int number) {
    ShellState& s = Shell();
    FilePanel_c* pane = number == 1 ? s.pane1 : s.pane2;
    FilePanel_c* other = number == 1 ? s.pane2 : s.pane1;
    if (!pane) return;
    pane->SetMaximized(true);
    pane->SetActive(true);
    pane->InvalidateHeader();
    if (other) {
        other->SetMaximized(false);
        other->SetActive(false);
    }
    PlacePanes();
}
